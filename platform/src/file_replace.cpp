/*
 * Replaces a file in one step: content goes into a temporary file beside the target, which is then
 * renamed over it, so a reader opening the target finds the old content or the new. Begin comes
 * first, then Write as often as needed, then Commit or Abandon. An open m_fd marks a replacement
 * in progress, and a non-empty m_temp names a file still to be renamed or removed. The process id
 * in the temporary name lets a later Begin clear away what a killed process left.
 */
#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace plat {
namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a chain of symbolic links ends at (it need not exist yet).
std::string FollowLinks(std::string path) {
  // The hop limit ends a loop of links, which would otherwise never reach a path that is not a
  // link.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // One byte more than the reported length, so a completely filled buffer shows that the target
    // may have been cut short. A link that reports size 0 gets 4096 instead.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return path;
    target.resize(static_cast<size_t>(n));
    // A relative target counts from the link's own folder: /etc/a pointing to b gives /etc/b.
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

// A temporary file whose writer no longer runs is left over from a kill.
void RemoveStale(const std::string& folder, const std::string& prefix) {
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
    if (pid <= 0 || !end || *end != '-') continue;
    // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; a refusal for
    // lack of rights means it still runs.
    if (pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::string path = folder + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
  closedir(d);
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // some file systems cannot sync a folder; the rename stands all the same
  close(fd);
}

}  // namespace

std::string ReplacementPrefix(const std::string& path) { return NameOf(FollowLinks(path)) + ".tmp-"; }

bool FileReplacement::Begin(const std::string& path, unsigned newMode) {
  // Drops a replacement still in progress, so its descriptor and temporary file are not lost when
  // the members are overwritten.
  Abandon();
  m_target = FollowLinks(path);
  // The temporary file must share the target's folder, because rename works only within one file
  // system.
  const std::string folder = FolderOf(m_target);
  const std::string prefix = NameOf(m_target) + ".tmp-";
  RemoveStale(folder, prefix);
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned long long noise = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    // The serial number sets apart two calls that read the same clock value.
    noise ^= static_cast<unsigned long long>(serial.fetch_add(1)) * 0x9E3779B97F4A7C15ull;
    std::string temp = folder + "/" + prefix + std::to_string(getpid()) + "-" + std::to_string(noise % 1000000007ull);
    // O_EXCL makes open fail on a name already taken, and the loop then tries another.
    int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(newMode));
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    struct stat old {};
    // The new file takes over the permissions of the one it replaces; newMode, less the umask,
    // holds only when there was none.
    if (stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    m_temp = temp;
    m_fd = fd;
    return true;
  }
  errno = EEXIST;
  return false;
}

// A failure can leave part of the content in the temporary file, so Commit must not follow a false
// result.
bool FileReplacement::Write(const std::string& content) {
  if (m_fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = write(m_fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit() {
  if (m_fd < 0) return false;
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  bool ok = fsync(m_fd) == 0;
  ok = close(m_fd) == 0 && ok;
  // Cleared at once, so that Abandon below does not close the descriptor a second time.
  m_fd = -1;
  if (!ok || rename(m_temp.c_str(), m_target.c_str()) != 0) {
    Abandon();
    return false;
  }
  m_temp.clear();
  SyncFolder(FolderOf(m_target));
  return true;
}

void FileReplacement::Abandon() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
  if (!m_temp.empty()) unlink(m_temp.c_str());
  m_temp.clear();
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeFolders(path.substr(0, slash));
  FileReplacement replacement;
  if (!replacement.Begin(path) || !replacement.Write(content)) return false;
  return replacement.Commit();
}

}  // namespace plat
