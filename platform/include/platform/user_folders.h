// The user's folders as the desktop conventions of this system name them.
#pragma once
#include "platform/api.h"
#include <string>

namespace plat PLATFORM_API {

enum class UserFolder {
  Desktop,       // XDG_DESKTOP_DIR of user-dirs.dirs, else ~/Desktop
  Documents,     // XDG_DOCUMENTS_DIR, else the home folder
  Templates,     // XDG_TEMPLATES_DIR, else the home folder
  DataHome,      // $XDG_DATA_HOME, else ~/.local/share
  Applications,  // <DataHome>/applications: where menu entries live
  Fonts,         // <DataHome>/fonts
  Autostart,     // <$XDG_CONFIG_HOME or ~/.config>/autostart
};

// The folder's full path without a trailing '/'. It need not exist yet.
std::string UserFolderPath(UserFolder which);

}  // namespace plat
