// Private surroundings for the parameter tests and a way to read back the checks
// that a piece of code reported.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "korvel_Base.h"

QEL_API void qeliParInit();
QEL_API void qeliParFini();

namespace par_test {

// The private folder of this test program: registry, temporary folder and the
// configuration folder ($XDG_CONFIG_HOME) all lie below it.
const std::string& Folder();
// Where relative ini names are found: <Folder>/config/zembra/.
std::string ConfigFolder();

struct Report {
  std::string expression;
  std::string text;  // the box's whole text, descriptions included
};

// Runs the code and returns the checks it reported, in order.
std::vector<Report> Reports(const std::function<void()>& code);
// Only their expressions.
std::vector<std::string> Expressions(const std::function<void()>& code);

// Sets ZEMBRA_REGISTRY to a fresh file for the lifetime of the object.
class FreshRegistry {
 public:
  FreshRegistry();
  ~FreshRegistry();
  const std::string& File() const { return m_file; }

 private:
  std::string m_saved;
  std::string m_file;
};

}  // namespace par_test
