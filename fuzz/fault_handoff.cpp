// Faults go to libFuzzer, which saves the input that caused them. The diagnostic
// engine puts its crash report in front of every processor fault when it loads, and
// that report ends the process itself: the input would be lost, and libFuzzer leaves
// a signal alone that already has a handler (it chains only SIGSEGV). The report is
// taken away here, before libFuzzer sets its handlers; what was there before it (the
// sanitizer's handlers, or none) comes back.
#include "platform/fault.h"

namespace {

const bool g_handedOff = [] {
  win::SetUnhandledExceptionFilter(nullptr);
  return true;
}();

}  // namespace
