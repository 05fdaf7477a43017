/*
 * Translates between POSIX file information and Windows-style status, attributes and times.
 * GetFileStatus resolves the name with NativePath, and StatusFromStat turns the result of stat
 * into a FileStatus. In the other direction, SetFileAttributeBits maps the read-only bit onto
 * write permissions.
 */
#include "platform/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/win_types.h"
#include "stat_status.h"

namespace plat {
namespace {

constexpr DWORD kReadOnly = 0x01;
constexpr DWORD kFolder = 0x10;
constexpr DWORD kArchive = 0x20;

FILETIME FromTimespec(const timespec& t) {
  return FileTimeFromUnix(static_cast<std::int64_t>(t.tv_sec), static_cast<std::uint32_t>(t.tv_nsec));
}

}  // namespace

void StatusFromStat(const struct stat& st, FileStatus& status) {
  status = FileStatus{};
  status.folder = S_ISDIR(st.st_mode);
  status.size = status.folder ? 0 : static_cast<std::uint64_t>(st.st_size);
  status.lastWrite = FromTimespec(st.st_mtim);
  status.lastAccess = FromTimespec(st.st_atim);
  // The stat structure has no creation time, so the last write stands in for it.
  status.created = status.lastWrite;
  status.attributes = status.folder ? kFolder : kArchive;
  if (!(st.st_mode & S_IWUSR)) status.attributes |= kReadOnly;
}

bool GetFileStatus(const std::string& name, FileStatus& status) {
  struct stat st {};
  if (name.empty() || stat(NativePath(name).c_str(), &st) != 0) return false;
  StatusFromStat(st, status);
  return true;
}

bool SetFileAttributeBits(const std::string& name, DWORD attributes) {
  std::string native = NativePath(name);
  struct stat st {};
  if (native.empty() || stat(native.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  // Read-only takes write permission from everyone, clearing it restores the owner's alone: 0644
  // becomes 0444, and 0444 becomes 0644. Other attribute bits are ignored.
  mode_t wanted = (attributes & kReadOnly) ? mode & ~mode_t{0222} : mode | S_IWUSR;
  return wanted == mode || chmod(native.c_str(), wanted) == 0;
}

bool RemoveFile(const std::string& name) {
  return !name.empty() && unlink(NativePath(name).c_str()) == 0;
}


}  // namespace plat
