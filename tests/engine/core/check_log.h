// For tests of engine functions that raise checks: a private temporary folder
// and registry, checks answered "ignore", and the checks read back from the log.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "korvel_Diag.h"
#include "test_support.h"

namespace check_log {

// Set before any engine code runs, so the log goes to the private folder.
inline const bool kEnvironment = [] {
  static testing_support::TempDir dir;
  setenv("ZEMBRA_TEMP", dir.Path().c_str(), 1);
  setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
  setenv("ZEMBRA_MSGBOX", "ignore", 1);
  return true;
}();

inline std::string LogText() {
  const char* name = qelGetLogName();
  return name && *name ? testing_support::ReadFile(name) : std::string();
}

// The log lines of the checks that failed since construction.
class Watch {
 public:
  Watch() : m_start(LogText().size()) {}

  // The expression texts of the failed checks, in order.
  std::vector<std::string> Expressions() const { return After("Expression:    "); }
  // Their "More info" descriptions, in order.
  std::vector<std::string> Descriptions() const { return After("More info:     "); }
  // The whole log text written since construction.
  std::string Text() const {
    std::string all = LogText();
    return all.size() > m_start ? all.substr(m_start) : std::string();
  }

 private:
  std::vector<std::string> After(const std::string& marker) const {
    std::vector<std::string> found;
    std::string text = Text();
    for (size_t pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, pos)) {
      pos += marker.size();
      size_t end = text.find('\n', pos);
      found.push_back(text.substr(pos, end - pos));
    }
    return found;
  }
  size_t m_start;
};

}  // namespace check_log
