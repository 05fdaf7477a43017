#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

LogFileTake TakeLogFile(const std::string& path, std::FILE** stream) {
  *stream = nullptr;
  // Not truncated at the open: only the process that takes the file may empty it.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return LogFileTake::kFailed;
  // A lock of the open file itself: it goes with the stream's close or the process's end,
  // and a second open in this process (another engine flavour) is refused as well.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (fcntl(fd, F_OFD_SETLK, &whole) != 0 && (errno == EAGAIN || errno == EACCES)) {
    ::close(fd);
    return LogFileTake::kHeld;
  }
  if (ftruncate(fd, 0) != 0) {
    // What the last run left stays before this run's lines; the log still works.
  }
  std::FILE* file = fdopen(fd, "a+");
  if (!file) {
    ::close(fd);
    return LogFileTake::kFailed;
  }
  *stream = file;
  return LogFileTake::kTaken;
}

}  // namespace plat
