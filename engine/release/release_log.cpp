// The release flavour's log writer: the bare message, without kind, location or
// counting, cut to fit one 1024-byte line with its line feed, sent to the
// debugger output and appended to the log file.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "diag/diag_state.h"
#include "korvel_Diag.h"
#include "korvel_System.h"
#include "platform/process.h"
#include "strings/guarded_format.h"

namespace {

constexpr std::size_t kLineSize = 1024;
// Room is left for the line feed and the terminating zero.
constexpr std::size_t kMaxText = kLineSize - 2;

}  // namespace

void qeliReleaseWriteToLog(LPCSTR format, ...) {
  char buffer[kLineSize] = "";
  const bool readable = plat::IsReadableString(format);
  bool formatted = false;
  if (readable) {
    va_list args;
    va_start(args, format);
    // With a debugger attached, a faulting argument stops there instead.
    if (qelIsDebuggerPresent())
      formatted = std::vsnprintf(buffer, sizeof buffer, format, args) >= 0;
    else
      formatted = qeli::GuardedVFormat(buffer, sizeof buffer, format, args) >= 0;
    va_end(args);
  }
  if (!formatted)
    std::snprintf(buffer, sizeof buffer, "Invalid format or arguments (%s)",
                  readable ? format : "<Invalid LPCSTR lpszFormat>");
  const void* end = std::memchr(buffer, 0, kMaxText);
  const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : kMaxText;
  buffer[length] = '\n';
  buffer[length + 1] = 0;
  plat::DebugOutput(buffer);
  WriteToLogFile(buffer, false);
}
