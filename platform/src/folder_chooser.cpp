/*
 * Lets the user pick a folder through the dialog module's function table, returning an empty
 * string when unattended, without a module or when the call fails.
 */
#include "platform/folder_chooser.h"

#include <vector>

#include "dialog_module.h"
#include "platform/msgbox.h"

namespace plat {

std::string ChooseFolder(const std::string& title, const std::string& initialFolder) {
  if (MessageBoxesUnattended()) return "";
  const ZembraDialogTable* dialogs = detail::Dialogs();
  if (!dialogs) return "";
  std::vector<char> chosen(8192);
  if (!dialogs->choose_folder(title.c_str(), initialFolder.c_str(), chosen.data(), chosen.size())) return "";
  return chosen.data();
}

}  // namespace plat
