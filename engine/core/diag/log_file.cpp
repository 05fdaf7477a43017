// The log file in the private temporary folder, named after the program: emptied
// at the first line of the run, appended to afterwards. Both flavours write here.
//
// A copy of the program started while another runs (the game started twice: the second
// finds the first and ends) must leave the running copy's log alone, and it writes
// before it can know it is the second. So each process takes its log for itself
// (plat::TakeLogFile): "<program>.log" when no other copy holds it, else the first free
// one of "<program>.2.log" to "<program>.9.log".
#include <cstdio>
#include <string>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "platform/files.h"
#include "platform/log_file.h"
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

constexpr int kCopies = 9;  // copies of one program running at once, each with its log

// Takes this process's log; false (and no name) when none can be had.
bool OpenLog() {
  std::string& name = LogName();
  const std::string stem = plat::TempFolder() + plat::ProgramName();
  for (int copy = 1; copy <= kCopies; ++copy) {
    name = copy == 1 ? stem + ".log" : stem + "." + std::to_string(copy) + ".log";
    const plat::LogFileTake taken = plat::TakeLogFile(name, &hLog);
    if (taken == plat::LogFileTake::kTaken) return true;
    if (taken == plat::LogFileTake::kFailed) break;
  }
  name.clear();
  return false;
}

}  // namespace

void WriteToLogFile(const char* line, bool flush) {
  if (!fWriteToLogFile) return;
  if (!hLog && !OpenLog()) {
    fWriteToLogFile = 0;
    return;
  }
  std::fputs(line, hLog);
  // Flushed lines reach the system at once, so they survive the process dying next.
  if (flush) std::fflush(hLog);
}

extern "C" LPCSTR qelGetLogName() { return LogName().c_str(); }

void qeliFlushLog() {
  if (hLog) std::fflush(hLog);
}
