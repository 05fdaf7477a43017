// The log file in the private temporary folder, named after the program: emptied
// at the first line of the run, appended to afterwards. Both flavours write here.
#include <cstdio>
#include <string>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

// As long as the folder makes it: a long temporary folder must not lose the log. Made on
// first use: the library's load writes to the log before this file's statics are built.
std::string& LogName() {
  static std::string name;
  return name;
}
std::FILE* hLog = nullptr;
int fWriteToLogFile = 1;

}  // namespace

void WriteToLogFile(const char* line, bool flush) {
  if (!fWriteToLogFile) return;
  if (!hLog) {
    std::string& name = LogName();
    name = plat::TempFolder() + plat::ProgramName() + ".log";
    hLog = std::fopen(name.c_str(), "w+");
    if (!hLog) {
      fWriteToLogFile = 0;
      return;
    }
    std::fclose(hLog);
    hLog = std::fopen(name.c_str(), "a+");
    if (!hLog) {
      fWriteToLogFile = 0;
      return;
    }
  }
  std::fputs(line, hLog);
  // Flushed lines reach the system at once, so they survive the process dying next.
  if (flush) std::fflush(hLog);
}

extern "C" LPCSTR qelGetLogName() { return LogName().c_str(); }

void qeliFlushLog() {
  if (hLog) std::fflush(hLog);
}
