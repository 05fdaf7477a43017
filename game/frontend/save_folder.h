// The folder the save slots live in: the game's registry value "SaveGamePath", which
// the installer step writes.
#pragma once
#include <string>

namespace frontend {

// The game's registry key under the current user.
constexpr char kGameRegistryKey[] = "Software\\Brellun\\Zembra\\Retail";

// "SaveGamePath" of the game's key; without one (no installer step ran), the
// "saves" folder of the user's data folder, where the installer step puts it, with a
// log line.
std::string SaveFolderFromRegistry();

}  // namespace frontend
