/*
 * Finds the program's folders and does basic file work on paths that may be written the Windows
 * way. The folder functions prefer environment variables, then fall back to defaults under the
 * home folder or /tmp. NativePath turns drive letters, backslashes and wrong letter case into a
 * path that exists, if there is one. TempFolder settles its answer on the first call and keeps it
 * for the life of the process.
 */
#include "platform/files.h"

#include "platform/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plat {
namespace {

std::string WithSlash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string EnvFolder(const char* var) {
  const char* v = std::getenv(var);
  // A relative value is treated as unset, since its meaning would change with the current folder.
  return (v && *v == '/') ? std::string(v) : std::string();
}

// A folder of ours is usable when it is a folder we own that nobody else can enter.
bool PrivateFolderOk(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link under this name is rejected even if it points
  // to a folder of ours.
  if (lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::string MakePrivateFolder() {
  if (std::string forced = EnvFolder("ZEMBRA_TEMP"); !forced.empty()) {
    MakeFolders(forced);
    return WithSlash(forced);
  }
  std::string base = EnvFolder("XDG_RUNTIME_DIR");
  if (base.empty() || !FolderExists(base)) base = EnvFolder("TMPDIR");
  if (base.empty() || !FolderExists(base)) base = "/tmp";
  std::string mine = WithSlash(base) + "zembra-" + std::to_string(geteuid());
  // Either the folder was made just now, or it was there already and passes the ownership and
  // permission test.
  if (mkdir(mine.c_str(), 0700) == 0 || PrivateFolderOk(mine)) return WithSlash(mine);
  // Someone else holds that name: take a fresh, unguessable one instead.
  std::string templ = WithSlash(base) + "zembra-XXXXXX";
  // mkdtemp writes the name it chose into templ, which is why the buffer itself is returned.
  if (mkdtemp(templ.data())) return WithSlash(templ);
  return WithSlash(base);
}

}  // namespace

std::string HomeFolder() {
  if (std::string h = EnvFolder("HOME"); !h.empty()) return WithSlash(h);
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir) return WithSlash(pw->pw_dir);
  return "/";
}

std::string TempFolder() {
  // Never destroyed: the log's last lines are written while static objects are torn down.
  static const std::string* folder = new std::string(MakePrivateFolder());
  return *folder;
}

std::string ConfigFolder(bool create) {
  std::string base = EnvFolder("XDG_CONFIG_HOME");
  if (base.empty()) base = HomeFolder() + ".config";
  std::string f = WithSlash(base) + "zembra/";
  if (create) MakeFolders(f);
  return f;
}

std::string DataFolder() {
  std::string base = EnvFolder("XDG_DATA_HOME");
  if (base.empty()) base = HomeFolder() + ".local/share";
  return WithSlash(base) + "zembra/";
}

// Creates each missing folder from the left: for /a/b it tries /a, then /a/b. Empty prefixes, such
// as the one before a leading slash, are skipped.
bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string walk;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    walk = path.substr(0, next);
    if (!walk.empty() && !FolderExists(walk)) {
      // EEXIST is accepted because another process may have made the folder in between. If a plain
      // file holds the name, the final check reports it.
      if (mkdir(walk.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    pos = next + 1;
  }
  return FolderExists(path);
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  if (!dir.empty()) MakeFolders(dir);
  std::string templ = path + ".XXXXXX";
  int fd = mkstemp(templ.data());
  if (fd < 0) return false;
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == content.size() && fsync(fd) == 0;
  // close stands first so that the descriptor is released even when writing or syncing failed.
  ok = (close(fd) == 0) && ok;
  if (!ok || rename(templ.c_str(), path.c_str()) != 0) {
    unlink(templ.c_str());
    return false;
  }
  return true;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  // Resolved before the rename, so an existing data.txt is replaced when the caller asks for
  // Data.txt.
  const std::string target = NativePath(to);
  if (rename(NativePath(from).c_str(), target.c_str()) != 0) return false;
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);  // the rename is done; a folder that cannot be synced changes nothing
    close(fd);
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns the path with forward slashes, corrected for letter case if every part can be matched.
// When a part has no match, the whole path comes back without case corrections, even those found
// for earlier parts.
std::string NativePath(const std::string& name) {
  std::string path = name;
  std::string drive_folder, rest;
  if (DriveFolderOf(name, drive_folder, rest)) path = drive_folder + "/" + rest;
  for (char& c : path)
    if (c == '\\') c = '/';
  struct stat st {};
  // An exact hit needs no search. lstat lets a dangling link count as present.
  if (path.empty() || lstat(path.c_str(), &st) == 0) return path;
  // Walk the parts, matching each without regard to case where the exact one is missing.
  std::string out = path.front() == '/' ? "/" : "";
  size_t pos = path.front() == '/' ? 1 : 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    if (part.empty()) continue;
    std::string candidate = out + part;
    if (lstat(candidate.c_str(), &st) != 0) {
      DIR* d = opendir(out.empty() ? "." : out.c_str());
      if (!d) return path;
      bool found = false;
      while (dirent* e = readdir(d)) {
        // The first match in directory order wins when several names differ only in case. With
        // log.txt on disk, /tmp/LOG.TXT becomes /tmp/log.txt.
        if (strcasecmp(e->d_name, part.c_str()) == 0) {
          candidate = out + e->d_name;
          found = true;
          break;
        }
      }
      closedir(d);
      if (!found) return path;
    }
    out = candidate;
    // A slash is added only while more of the path follows, so out can serve as the prefix for the
    // next part.
    if (next < path.size()) out += '/';
  }
  return out;
}

}  // namespace plat
