/*
 * Finds the folder for the saved games, from the registry if a usable value is there, else from
 * the user's data folder.
 */
#include "frontend/save_folder.h"

#include "korvel_Diag.h"
#include "korvel_Tools.h"
#include "platform/files.h"

namespace frontend {

std::string SaveFolderFromRegistry() {
  std::string folder;
  if (HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, kGameRegistryKey, 0)) {
    DWORD size = 0;
    // The first call asks for the size only. It counts the closing zero, so a size of 1 is an
    // empty string and counts as no value.
    if (qelRegGetString(key, "SaveGamePath", nullptr, &size) && size > 1) {
      folder.assign(size, '\0');
      if (qelRegGetString(key, "SaveGamePath", folder.data(), &size) && size > 1)
        folder.resize(size - 1);
      else
        folder.clear();
    }
    qelRegClose(key);
  }
  if (folder.empty()) {
    folder = plat::DataFolder() + "saves";
    qelLOG('W', "no \"SaveGamePath\" in the game's registry key; the games are saved in %s", folder.c_str());
  }
  return folder;
}

}  // namespace frontend
