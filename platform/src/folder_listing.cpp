// Folder entries described the way a folder search describes them, and full paths.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"

namespace plat {
namespace {

FILETIME TimeOf(const statx_timestamp& t) { return FileTimeFromUnix(t.tv_sec, t.tv_nsec); }

// Fills data for one entry, where path is relative to dirFd and name is what the caller will see.
// On failure data is left untouched.
bool Describe(int dirFd, const char* path, const char* name, WIN32_FIND_DATA& data) {
  struct statx st {};
  const unsigned mask = STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
  if (statx(dirFd, path, AT_SYMLINK_NOFOLLOW, mask, &st) != 0) return false;
  // Remembered here because st may be replaced by the target's details, after which the link could
  // no longer be recognised.
  const bool link = S_ISLNK(st.stx_mode);
  // A link is described by its target; a dangling one by itself.
  if (struct statx target {}; link && statx(dirFd, path, 0, mask, &target) == 0) st = target;
  // Zeroing also supplies the end of the name copied below, which is cut to leave room for it.
  std::memset(&data, 0, sizeof data);
  DWORD attributes = link ? win::FILE_ATTRIBUTE_REPARSE_POINT : 0;
  if (S_ISDIR(st.stx_mode)) attributes |= win::FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.stx_mode & S_IWUSR)) attributes |= win::FILE_ATTRIBUTE_READONLY;
  if (name[0] == '.') attributes |= win::FILE_ATTRIBUTE_HIDDEN;
  // NORMAL stands alone: it is set only when no other attribute applies.
  data.dwFileAttributes = attributes ? attributes : win::FILE_ATTRIBUTE_NORMAL;
  data.ftLastWriteTime = TimeOf(st.stx_mtime);
  data.ftLastAccessTime = TimeOf(st.stx_atime);
  // Not every file system records a creation time. The returned mask tells whether it did, and the
  // last write is used otherwise.
  data.ftCreationTime = (st.stx_mask & STATX_BTIME) ? TimeOf(st.stx_btime) : data.ftLastWriteTime;
  std::uint64_t size = S_ISDIR(st.stx_mode) ? 0 : st.stx_size;
  // The size is split into two 32-bit halves: 5368709120 bytes give a high part of 1 and a low
  // part of 1073741824.
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data.nFileSizeLow = static_cast<DWORD>(size);
  std::size_t length = std::min(std::strlen(name), sizeof data.cFileName - 1);
  std::memcpy(data.cFileName, name, length);
  return true;
}

bool NameLess(const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
  int folded = strcasecmp(a.cFileName, b.cFileName);
  // Names equal but for case are ordered by bytes, so B comes before b and the order does not
  // depend on how the folder was read.
  return folded != 0 ? folded < 0 : std::strcmp(a.cFileName, b.cFileName) < 0;
}

}  // namespace

std::string FullPath(const std::string& name) {
  std::string path = NativePath(name);
  // A name that does not exist yet (a file about to be made) still finds its folder
  // without regard to case.
  struct stat st {};
  // NativePath gives up on the whole path when the last part is missing. Resolving the folder
  // alone turns /TMP/new.txt into /tmp/new.txt where only /tmp exists.
  if (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0 && lstat(path.c_str(), &st) != 0)
    path = NativePath(path.substr(0, slash)) + path.substr(slash);
  if (path.empty() || path.front() != '/') {
    std::string here = CurrentFolder();
    path = (here.empty() ? std::string(".") : here) + "/" + path;
  }
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Works on the text alone, without looking at links: /a/b/../c becomes /a/c. At the root
      // there is nothing left to remove, so the part is dropped.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string full;
  for (const std::string& part : parts) full += "/" + part;
  return full.empty() ? "/" : full;
}

bool FindDataOf(const std::string& name, WIN32_FIND_DATA& data) {
  std::string path = NativePath(name);
  if (path.empty()) return false;
  // Trailing slashes go first, or the last part would be empty: /tmp/ is described under the name
  // tmp. A single slash is kept for the root.
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  path.resize(end);
  size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  if (last.empty()) last = path;  // the root folder
  return Describe(AT_FDCWD, path.c_str(), last.c_str(), data);
}

bool ListFolder(const std::string& folder, std::vector<WIN32_FIND_DATA>& entries) {
  entries.clear();
  std::string path = NativePath(folder.empty() ? std::string(".") : folder);
  DIR* d = opendir(path.c_str());
  if (!d) return false;
  // Entries are looked up relative to the open folder, so no full path has to be built. The
  // descriptor belongs to d and ends with closedir.
  const int dirFd = dirfd(d);
  while (dirent* e = readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    WIN32_FIND_DATA data;
    // An entry that vanished between the listing and its description is left out.
    if (Describe(dirFd, e->d_name, e->d_name, data)) entries.push_back(data);
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(), NameLess);
  return true;
}

}  // namespace plat
