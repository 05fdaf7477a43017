/*
 * Reads the entries of one folder, without the two dot entries, and sorts them by name in byte
 * order, so capitals come before small letters.
 */
#include "platform/folder_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace plat {

bool ListFolderEntries(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  std::string prefix = folder.empty() ? std::string() : folder.back() == '/' ? folder : folder + "/";
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    FolderEntry entry;
    entry.name = name;
    // stat follows links, so a link to a folder counts as a folder. An entry stat cannot reach
    // stays listed as no folder.
    entry.folder = stat((prefix + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back(std::move(entry));
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

}  // namespace plat
