/*
 * Lets the user pick an existing folder in a wxWidgets dialog and returns its path as UTF-8, or an
 * empty string when unattended, without wxWidgets or on cancel.
 */
#include <wx/dirdlg.h>
#include <wx/string.h>

#include "msgbox_wx.h"
#include "platform/folder_chooser.h"
#include "platform/msgbox.h"

namespace plat {

std::string ChooseFolder(const std::string& title, const std::string& initialFolder) {
  if (MessageBoxesUnattended() || !detail::EnsureWx()) return "";
  wxDirDialog dlg(nullptr, wxString::FromUTF8(title.c_str()), wxString::FromUTF8(initialFolder.c_str()),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return "";
  return std::string(dlg.GetPath().ToUTF8().data());
}

}  // namespace plat
