// Special folders: each kind mapped to its counterpart on this system, where it has one.
#include <cstring>
#include <string>

#include "korvel_Tools.h"
#include "platform/files.h"
#include "platform/user_folders.h"

namespace {

// The folder of a kind; "" for kinds with no counterpart here. The recycle bin stays
// without one: the desktop's trash wants an info record beside every file put there,
// so it is no folder to write into.
std::string FolderOf(int kind) {
  using plat::UserFolder;
  using plat::UserFolderPath;
  switch (kind) {
    case 1: return plat::TempFolder();
    case 2: return "/usr/share";
    case 3: return "/opt";
    case 5: return UserFolderPath(UserFolder::Desktop);
    case 8: return UserFolderPath(UserFolder::Documents);
    case 9:
    case 12: return UserFolderPath(UserFolder::Applications);
    case 13: return UserFolderPath(UserFolder::Autostart);
    case 14: return UserFolderPath(UserFolder::Templates);
    case 15: return UserFolderPath(UserFolder::DataHome);
    case 17: return UserFolderPath(UserFolder::Fonts);
    default: return "";  // 4, 6, 7, 10, 11, 16 and unknown kinds
  }
}

}  // namespace

int qelGetSystemFolder(int nKind, LPSTR lpszBuffer) {
  if (!lpszBuffer) return 0;
  std::string path = FolderOf(nKind);
  if (path.empty() || path.size() >= MAX_PATH) return 0;
  std::memcpy(lpszBuffer, path.c_str(), path.size() + 1);
  return 1;
}
