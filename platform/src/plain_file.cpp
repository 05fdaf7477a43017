/*
 * Wraps one descriptor of a regular file for reads and writes at given positions. Open and
 * Duplicate give up the descriptor held before and store a new one only on success, so after a
 * failure the object is closed and m_fd is -1. Each read or write names its own position, so no
 * file offset has to be kept in step between calls.
 */
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"
#include "stat_status.h"

namespace plat {

bool PlainFile::Open(const std::string& name, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::Update: flags |= O_RDWR; break;
    // Fails when the name exists, even as a symbolic link, so two creators of one name cannot both
    // succeed.
    case Mode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
  }
  // Without blocking: opening a FIFO would wait for a writer for ever.
  int fd = ::open(NativePath(name).c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  // Folders, FIFOs and devices are no files to read bytes from.
  struct stat st {};
  // The type is tested on the open descriptor, not the path, so the answer belongs to the very
  // file that was opened. O_NONBLOCK was needed only for the open and is taken off again.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

void PlainFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

bool PlainFile::Duplicate(const PlainFile& other) {
  // Closing first would lose the very descriptor to be copied.
  if (&other == this) return IsOpen();
  Close();
  if (other.m_fd < 0) return false;
  int fd = fcntl(other.m_fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return false;
  m_fd = fd;
  return true;
}

bool PlainFile::Status(FileStatus& status) const {
  struct stat st {};
  if (m_fd < 0 || fstat(m_fd, &st) != 0) return false;
  StatusFromStat(st, status);
  return true;
}

bool PlainFile::Size(std::uint64_t& size) const {
  struct stat st {};
  if (m_fd < 0 || fstat(m_fd, &st) != 0) return false;
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool PlainFile::Flush() { return m_fd >= 0 && fsync(m_fd) == 0; }

// Reads all of size or fails; a short read goes on where it stopped. In a 120-byte file, 100 bytes
// from 50 give 70, then 0 at the end, so the result is false with the buffer partly filled.
bool PlainFile::ReadAt(std::uint64_t position, void* buffer, std::size_t size) const {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    ssize_t got = pread(m_fd, p, size, static_cast<off_t>(position));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    position += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// After a failure the first part of the data may already be in the file.
bool PlainFile::WriteAt(std::uint64_t position, const void* buffer, std::size_t size) {
  const auto* p = static_cast<const char*>(buffer);
  while (size > 0) {
    ssize_t put = pwrite(m_fd, p, size, static_cast<off_t>(position));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    position += static_cast<std::uint64_t>(put);
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool PlainFile::Resize(std::uint64_t size) {
  return m_fd >= 0 && ftruncate(m_fd, static_cast<off_t>(size)) == 0;
}

bool PlainFile::SetLastWriteTime(const FILETIME& time) {
  if (m_fd < 0) return false;
  std::int64_t seconds = UnixFromFileTime(time);
  // The part below a second, in units of 100 nanoseconds: 2500000 becomes 250000000 ns, a quarter
  // of a second.
  std::uint64_t units = FileTimeValue(time) % 10000000u;
  timespec times[2]{};
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = static_cast<long>(units * 100);
  return futimens(m_fd, times) == 0;
}

}  // namespace plat
