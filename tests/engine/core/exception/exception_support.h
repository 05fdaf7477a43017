// Shared set-up of the exception and crash-report tests.
#pragma once
#include <string>

namespace exception_support {
// Points the registry, the temporary folder and the message boxes at private
// settings (once per program, before the first log line).
void UsePrivateEnvironment();
// The log file so far (a milestone line is written first, which flushes it).
std::string Log();
// A private folder of this test program.
const std::string& PrivateFolder();
}  // namespace exception_support
