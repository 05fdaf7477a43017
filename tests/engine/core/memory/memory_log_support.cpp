/*
 * Reads the engine's log back as text, so that tests can check what a call wrote. A global object
 * sets up the environment during static initialisation. A mark is the log's length, and a later
 * read returns the text after it.
 */
#include "memory_log_support.h"

#include <cstdlib>

#include "korvel_Diag.h"
#include "test_support.h"

namespace memory_tests {

namespace {
// Set before the first log line, which fixes the log's folder.
struct PrivateSettings {
  testing_support::TempDir temp;
  PrivateSettings() {
    setenv("ZEMBRA_TEMP", temp.Path().c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore", 1);
    setenv("ZEMBRA_REGISTRY", temp.File("registry").c_str(), 1);
  }
};
PrivateSettings g_settings;

std::string LogText() {
  const char* name = qelGetLogName();
  return name && *name ? testing_support::ReadFile(name) : std::string();
}
}  // namespace

std::size_t LogMark() { return LogText().size(); }

std::string LogSince(std::size_t mark) {
  std::string text = LogText();
  return mark < text.size() ? text.substr(mark) : std::string();
}

int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  // Continues after each match, so overlapping ones count once.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace memory_tests
