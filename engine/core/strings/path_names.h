// How the engine takes apart names written in the Windows form, which data files and
// settings use: '\' and '/' both separate folders, a letter and a colon lead a drive
// name, two backslashes a network name.
#pragma once
#include <string>
#include <string_view>

namespace qelpath {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

inline bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name begins with a drive: a letter and a colon ("C:", "c:\games").
inline bool HasDrive(std::string_view name) {
  return name.size() >= 2 && IsDriveLetter(name[0]) && name[1] == ':';
}

// The name is a drive and nothing else ("C:").
inline bool IsDrive(std::string_view name) { return name.size() == 2 && HasDrive(name); }

// A name in the Windows form: it holds a backslash or begins with a drive.
inline bool IsWindowsForm(std::string_view name) {
  return name.find('\\') != std::string_view::npos || HasDrive(name);
}

// A name that does not depend on the current folder: a drive or a leading separator.
inline bool IsAbsolute(std::string_view name) {
  return HasDrive(name) || (!name.empty() && IsSeparator(name[0]));
}

// The part of a source name that is placed below a root folder: without a leading
// drive and colon, the first backslash of a network name, or a leading run of dots
// before a separator.
inline std::string RootRelative(std::string name) {
  if (name.size() > 2 && HasDrive(name)) {
    name.erase(0, 2);
  } else if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') {
    name.erase(0, 1);
  } else {
    std::size_t dots = 0;
    while (dots < name.size() && name[dots] == '.') ++dots;
    if (dots && dots < name.size() && IsSeparator(name[dots])) name.erase(0, dots);
  }
  return name;
}

// One of the name's separator-delimited parts is "..".
inline bool HasParentPart(std::string_view name) {
  std::size_t pos = 0;
  while (pos <= name.size()) {
    std::size_t end = pos;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (end - pos == 2 && name.substr(pos, 2) == "..") return true;
    pos = end + 1;
  }
  return false;
}

}  // namespace qelpath
