// The entries of one folder.
#pragma once
#include "platform/api.h"
#include <string>
#include <vector>

namespace plat PLATFORM_API {

struct FolderEntry {
  std::string name;  // without its folder
  bool folder = false;
};

// The folder's entries without "." and "..", sorted by name; links are followed to
// tell folders from files. False when the folder cannot be read.
bool ListFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries);

}  // namespace plat
