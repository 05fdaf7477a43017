// For tests of engine code whose message boxes are answered unattended: the
// environment is set before the first test runs, and the boxes that a piece of
// code raised are read back from standard error.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "korvel_Diag.h"
#include "test_support.h"

namespace unattended {

inline testing_support::TempDir& Folder() {
  static testing_support::TempDir dir;
  return dir;
}

// The log and the registry stay in a private folder; a failed check is ignored
// and a warning acknowledged.
inline const bool kEnvironment = [] {
  setenv("ZEMBRA_TEMP", Folder().Path().c_str(), 1);
  setenv("ZEMBRA_REGISTRY", Folder().File("registry").c_str(), 1);
  setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
  return true;
}();

struct Boxes {
  std::vector<std::string> checks;    // the expression of each failed check
  std::vector<std::string> warnings;  // the text of each "Warning" box
};

// Runs the code and returns the boxes it raised, in order.
inline Boxes Capture(const std::function<void()>& code) {
  testing::internal::CaptureStderr();
  code();
  std::string err = testing::internal::GetCapturedStderr();
  Boxes boxes;
  const std::string marker = "[message box] ";
  for (size_t pos = err.find(marker); pos != std::string::npos; pos = err.find(marker, pos + 1)) {
    size_t captionEnd = err.find('\n', pos);
    size_t textEnd = err.find("\n[answered: ", captionEnd);
    if (captionEnd == std::string::npos || textEnd == std::string::npos) break;
    std::string caption = err.substr(pos + marker.size(), captionEnd - pos - marker.size());
    std::string text = err.substr(captionEnd + 1, textEnd - captionEnd - 1);
    if (caption == "Warning") {
      boxes.warnings.push_back(text);
    } else {
      const std::string expr = "Expression:  \t";
      if (text.compare(0, expr.size(), expr) == 0)
        boxes.checks.push_back(text.substr(expr.size(), text.find('\n') - expr.size()));
    }
  }
  return boxes;
}

// The expressions of the failed checks that the code raised.
inline std::vector<std::string> FailedChecks(const std::function<void()>& code) { return Capture(code).checks; }

// The log so far, flushed by a line of its own.
inline std::string LogText() {
  qelLOG('T', "test reads the log");
  return testing_support::ReadFile(qelGetLogName());
}

}  // namespace unattended
