// Case folding for names that are matched without regard to case.
#pragma once
#include <string>

namespace vidrane {

inline char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string lower(const char* s) {
  std::string out;
  for (; s && *s; ++s) out += lower(*s);
  return out;
}

}  // namespace vidrane
