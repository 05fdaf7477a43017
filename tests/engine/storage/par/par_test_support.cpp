/*
 * Keeps the parameter tests away from the user's real settings and turns failed checks into values
 * they can compare. While statics are built, the environment variables are pointed into a
 * temporary folder and the library's store is rebuilt over them. Reports runs code with stderr
 * captured and picks out the check boxes, and Expressions reduces these to their expressions.
 * FreshRegistry switches to a new registry file and restores the old name when destroyed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "korvel_Par.h"
#include "par_test_support.h"
#include "platform/files.h"
#include "test_support.h"

namespace par_test {
namespace {

struct Environment {
  Environment() {
    setenv("ZEMBRA_TEMP", (dir.Path() + "/temp").c_str(), 1);
    setenv("ZEMBRA_REGISTRY", dir.File("registry").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir.Path() + "/config").c_str(), 1);
    setenv("ZEMBRA_MSGBOX", "ignore,ok", 1);
    plat::TempFolder();
    plat::MakeFolders(dir.Path() + "/config/zembra");
    // The library built its store before these settings: build it again over them.
    qeliParFini();
    qeliParInit();
  }
  testing_support::TempDir dir;
};

Environment& Env() {
  static Environment env;
  return env;
}

// Forces the setup before main, so no test can run ahead of it.
const bool kReady = (Env(), true);

}  // namespace

const std::string& Folder() { return Env().dir.Path(); }

std::string ConfigFolder() { return Folder() + "/config/zembra/"; }

std::vector<Report> Reports(const std::function<void()>& code) {
  testing::internal::CaptureStderr();
  code();
  std::string err = testing::internal::GetCapturedStderr();
  std::vector<Report> found;
  const std::string marker = "[message box] ";
  const std::string expr = "Expression:  \t";
  for (size_t pos = err.find(marker); pos != std::string::npos; pos = err.find(marker, pos + 1)) {
    size_t captionEnd = err.find('\n', pos);
    // The text ends where the answer line begins. A box cut off before that ends the search.
    size_t textEnd = err.find("\n[answered: ", captionEnd);
    if (captionEnd == std::string::npos || textEnd == std::string::npos) break;
    std::string text = err.substr(captionEnd + 1, textEnd - captionEnd - 1);
    // Other message boxes are skipped.
    if (text.compare(0, expr.size(), expr) != 0) continue;
    found.push_back({text.substr(expr.size(), text.find('\n') - expr.size()), text});
  }
  return found;
}

std::vector<std::string> Expressions(const std::function<void()>& code) {
  std::vector<std::string> out;
  for (const Report& r : Reports(code)) out.push_back(r.expression);
  return out;
}

FreshRegistry::FreshRegistry() {
  static int counter = 0;
  const char* saved = std::getenv("ZEMBRA_REGISTRY");
  // An unset variable is remembered as empty.
  m_saved = saved ? saved : "";
  m_file = Folder() + "/registry" + std::to_string(++counter);
  setenv("ZEMBRA_REGISTRY", m_file.c_str(), 1);
}

FreshRegistry::~FreshRegistry() { setenv("ZEMBRA_REGISTRY", m_saved.c_str(), 1); }

}  // namespace par_test
