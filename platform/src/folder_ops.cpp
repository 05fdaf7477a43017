// Current folder, single folder creation, free space and name matching.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/files.h"

namespace plat {

std::string CurrentFolder() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool ChangeFolder(const std::string& path) { return !path.empty() && chdir(NativePath(path).c_str()) == 0; }

// Makes one level only and fails if the name exists. The path is used as given, without
// NativePath, and the umask narrows the mode.
bool MakeFolder(const std::string& path) { return !path.empty() && mkdir(path.c_str(), 0777) == 0; }

bool FreeDiskBytes(const std::string& path, std::uint64_t& bytes) {
  struct statvfs st {};
  if (path.empty() || statvfs(path.c_str(), &st) != 0) return false;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize; widening both first
  // keeps the product from overflowing 32 bits.
  bytes = static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
  return true;
}

bool PathMatchExists(const std::string& name) {
  if (name.empty()) return false;
  std::string pattern = name;
  for (char& c : pattern)
    if (c == '\\') c = '/';
  size_t slash = pattern.rfind('/');
  std::string last = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  struct stat st {};
  // Without a wildcard this is a plain existence test, in which a dangling link counts as present.
  if (last.find_first_of("*?") == std::string::npos) {
    std::string native = NativePath(pattern);
    return lstat(native.c_str(), &st) == 0;
  }
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : pattern.substr(0, slash);
  folder = NativePath(folder);
  // In Windows usage this pattern means every name, while fnmatch would insist on a dot and miss a
  // name such as README.
  if (last == "*.*") last = "*";
  DIR* d = opendir(folder.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent* e = readdir(d)) {
    if (fnmatch(last.c_str(), e->d_name, FNM_CASEFOLD | FNM_NOESCAPE) == 0) {
      found = true;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace plat
