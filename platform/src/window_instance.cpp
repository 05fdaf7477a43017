#include "window_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/fail.h"
#include "platform/files.h"

namespace plat::wnd {
namespace {

constexpr std::size_t kRecordSize = 64;

std::string Sanitised(const std::string& s) {
  std::string out;
  for (char c : s) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '.';
    out += plain ? c : '_';
    if (out.size() >= 48) break;
  }
  return out;
}

// Distinguishes names that sanitise alike.
std::uint32_t NameHash(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

std::string PipePathOf(const std::string& lockPath) {
  return lockPath.substr(0, lockPath.size() - 5) + ".pipe";
}

struct flock WholeFile(short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  return fl;
}

// The lock this process claimed before its window: kept open until the process ends.
struct Claim {
  std::string path;
  int fd = -1;
};
Claim& TheClaim() {
  static Claim claim;
  return claim;
}

// The lock file's record: the text padded with blanks to its fixed size, in one small write
// at offset 0, so that a reader sees the old or the new record.
void WriteRecord(int fd, const char* text) {
  char record[kRecordSize];
  std::memset(record, ' ', sizeof record);
  std::memcpy(record, text, std::min(std::strlen(text), kRecordSize - 1));
  record[kRecordSize - 1] = '\n';
  if (pwrite(fd, record, sizeof record, 0) != static_cast<ssize_t>(sizeof record)) return;
}

// A record ReadRemote takes for no window: the lock is held, but nothing can be shown yet.
void WriteNoWindowRecord(int fd) {
  char text[kRecordSize];
  std::snprintf(text, sizeof text, "no window %u", static_cast<unsigned>(getpid()));
  WriteRecord(fd, text);
}

}  // namespace

WindowNameClaim ClaimLock(const std::string& className, const std::string& title) {
  const std::string path = LockPathFor(className, title);
  Claim& claim = TheClaim();
  if (claim.fd >= 0) {
    if (claim.path == path) return WindowNameClaim::kClaimed;
    // One claim a process: a program has one main window.
    return WindowNameClaim::kFailed;
  }
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return WindowNameClaim::kFailed;
  struct flock fl = WholeFile(F_WRLCK);
  if (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    const bool held = errno == EAGAIN || errno == EACCES;
    close(fd);
    return held ? WindowNameClaim::kHeld : WindowNameClaim::kFailed;
  }
  WriteNoWindowRecord(fd);
  claim.path = path;
  claim.fd = fd;
  return WindowNameClaim::kClaimed;
}

void ReleaseClaim() {
  Claim& claim = TheClaim();
  if (claim.fd < 0) return;
  close(claim.fd);
  claim = Claim{};
}

std::string LockPathFor(const std::string& className, const std::string& title) {
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", NameHash(className + '\n' + title));
  return plat::TempFolder() + "window-" + Sanitised(className) + "-" + Sanitised(title) + "-" +
         hash + ".lock";
}

std::unique_ptr<InstanceLock> InstanceLock::Take(const std::string& className,
                                                 const std::string& title, DWORD threadId) {
  std::string path = LockPathFor(className, title);
  const Claim& claim = TheClaim();
  const bool claimed = claim.fd >= 0 && claim.path == path;
  // A claimed lock is shared: the duplicate is the same open file, whose lock stays with
  // the claim when the window closes its copy.
  int fd = claimed ? fcntl(claim.fd, F_DUPFD_CLOEXEC, 0) : open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct flock fl = WholeFile(F_WRLCK);
  if (!claimed && fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    close(fd);
    return nullptr;
  }
  std::unique_ptr<InstanceLock> lock(new InstanceLock);
  lock->m_lockFd = fd;
  lock->m_claimed = claimed;
  lock->m_threadId = threadId;
  lock->m_pipePath = PipePathOf(path);
  // A pipe left by an owner that ended without clean-up is replaced.
  unlink(lock->m_pipePath.c_str());
  if (mkfifo(lock->m_pipePath.c_str(), 0600) == 0)
    lock->m_pipeFd = open(lock->m_pipePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  lock->Publish(false, false);
  return lock;
}

InstanceLock::~InstanceLock() {
  if (m_pipeFd >= 0) {
    close(m_pipeFd);
    unlink(m_pipePath.c_str());
  }
  // The file stays: removing it could let two owners lock two different files.
  if (m_lockFd >= 0) {
    // The claim goes on holding the lock: the record says that the window is gone.
    if (m_claimed) WriteNoWindowRecord(m_lockFd);
    close(m_lockFd);
  }
}

void InstanceLock::Publish(bool iconic, bool foreground) {
  char text[kRecordSize];
  std::snprintf(text, sizeof text, "window %u %u %d %d", static_cast<unsigned>(getpid()),
                static_cast<unsigned>(m_threadId), iconic ? 1 : 0, foreground ? 1 : 0);
  WriteRecord(m_lockFd, text);
}

std::string InstanceLock::TakeRequests() {
  std::string out;
  if (m_pipeFd < 0) return out;
  char buf[64];
  for (;;) {
    ssize_t n = read(m_pipeFd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

RemoteState ReadRemote(const std::string& lockPath) {
  RemoteState state;
  int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return state;
  // Asks whether someone holds the lock without taking it.
  struct flock fl = WholeFile(F_WRLCK);
  if (fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK) {
    char record[kRecordSize + 1] = {};
    ssize_t n = pread(fd, record, kRecordSize, 0);
    unsigned pid = 0, tid = 0;
    int iconic = 0, foreground = 0;
    if (n > 0 && std::sscanf(record, "window %u %u %d %d", &pid, &tid, &iconic, &foreground) == 4) {
      state.alive = true;
      state.processId = pid;
      state.threadId = tid;
      state.iconic = iconic != 0;
      state.foreground = foreground != 0;
    }
  }
  close(fd);
  return state;
}

bool SendRemote(const std::string& lockPath, char request) {
  if (!ReadRemote(lockPath).alive) return false;
  int fd = open(PipePathOf(lockPath).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write(fd, &request, 1) == 1;
  close(fd);
  return ok;
}

}  // namespace plat::wnd

namespace plat {

WindowNameClaim ClaimWindowName(const char* className, const char* title) {
  if (!className || !title) PLAT_UNSUPPORTED("ClaimWindowName without both class name and title");
  return wnd::ClaimLock(className, title);
}

void ReleaseWindowName() { wnd::ReleaseClaim(); }

}  // namespace plat
