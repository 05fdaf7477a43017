// What the damaged-ini tests share: the sample data's staged files and the damage itself.
#pragma once
#include <regex>
#include <sstream>
#include <string>

#include "test_support.h"

namespace ini_damage {

// A file the sample data's build staged (the items of zembra.vol).
inline std::string Staged(const std::string& name) {
  return testing_support::ReadFile(std::string(ZEMBRA_DATA_DIR) + "/../gen/zembra/" + name);
}

// The text with every value that is a number (key=NUMBER, before any comment) replaced.
inline std::string WithNumbersReplaced(const std::string& text, const std::string& by, int* replaced) {
  static const std::regex number(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?|0[xX][0-9a-fA-F]+)\s*$)");
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    const std::size_t comment = line.find_first_of(";#");
    if (eq != std::string::npos && (comment == std::string::npos || eq < comment) && line[0] != '[') {
      const std::size_t end = comment == std::string::npos ? line.size() : comment;
      if (std::regex_match(line.substr(eq + 1, end - eq - 1), number)) {
        line = line.substr(0, eq + 1) + by + (end < line.size() ? " " + line.substr(end) : "");
        ++*replaced;
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace ini_damage
