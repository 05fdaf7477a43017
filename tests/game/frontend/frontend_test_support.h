// What the front end's tests share: the log read back and small file helpers.
#pragma once
#include <string>

#include "korvel_Diag.h"
#include "test_support.h"

namespace frontend_test {

// What the log got since construction.
class LogWatch {
 public:
  LogWatch() : m_start(Text(true).size()) {}
  bool Has(const std::string& text) const { return Text(false).find(text) != std::string::npos; }

 private:
  std::string Text(bool all) const {
    qelLOG('T', "test reads the log");
    const char* name = qelGetLogName();
    std::string log = name && *name ? testing_support::ReadFile(name) : std::string();
    return all || log.size() < m_start ? log : log.substr(m_start);
  }
  std::size_t m_start = 0;
};

}  // namespace frontend_test
