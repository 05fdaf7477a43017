// The test program's private log: failed checks are answered "ignore" and the
// engine's log goes to a private folder, where the tests read what was written.
#pragma once
#include <string>

namespace memory_tests {

// Everything the engine logged since the given mark (a length of the log).
std::size_t LogMark();
std::string LogSince(std::size_t mark);
// How often the text occurs in the log text.
int CountOf(const std::string& text, const std::string& what);

}  // namespace memory_tests
