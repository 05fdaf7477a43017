// A program's log file, owned by one process at a time: a second copy of a program (the
// game started while it runs) never empties or writes into the log of the copy that runs.
#pragma once
#include "platform/api.h"
#include <cstdio>
#include <string>

namespace plat PLATFORM_API {

enum class LogFileTake {
  kTaken,   // emptied and held by this process until the stream is closed or it ends
  kHeld,    // another process holds it: left exactly as it is
  kFailed,  // it cannot be opened
};

// Opens `path` for appending (created when missing) and takes it for this process.
// *stream is the open stream on kTaken, else null. A file system without file locks
// takes every file.
LogFileTake TakeLogFile(const std::string& path, std::FILE** stream);

}  // namespace plat
