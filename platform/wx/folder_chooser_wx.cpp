/*
 * Runs a modal folder picker and copies the chosen path as UTF-8 into the caller's buffer.
 */
#include <wx/dirdlg.h>
#include <wx/string.h>

#include <cstring>
#include <string>

#include "wx_start.h"

namespace plat::wxdlg {

bool ChooseFolder(const char* title, const char* initialFolder, char* chosen, std::size_t chosenSize) {
  if (!EnsureWx()) return false;
  wxDirDialog dlg(nullptr, wxString::FromUTF8(title), wxString::FromUTF8(initialFolder),
                  wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return false;
  std::string path(dlg.GetPath().ToUTF8().data());
  // The closing zero needs room too: a path of 9 bytes takes a chosenSize of 10. A longer path is
  // refused, not cut.
  if (path.size() >= chosenSize) return false;
  std::memcpy(chosen, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace plat::wxdlg
