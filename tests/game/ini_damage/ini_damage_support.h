// What the damaged-ini tests share: the damage itself (the sample data's staged files come
// from sample_data_with.h).
#pragma once
#include <regex>
#include <sstream>
#include <string>

namespace ini_damage {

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
