// The system's folder chooser.
#pragma once
#include "platform/api.h"
#include <string>

namespace plat PLATFORM_API {

// Shows a modal folder chooser with the title, opening at the initial folder (none
// when empty), and returns the chosen folder's full path. Returns "" when the user
// cancels, and at once when boxes are answered unattended (no display, or
// $ZEMBRA_MSGBOX set): there is nobody to choose.
std::string ChooseFolder(const std::string& title, const std::string& initialFolder);

}  // namespace plat
