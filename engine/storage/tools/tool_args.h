// Argument checks shared by the tools.
#pragma once
#include "platform/process.h"

namespace qel_tools {

// A readable, terminated text.
inline bool IsText(const char* s) { return s && plat::IsReadableString(s); }
// A readable, terminated, non-empty text.
inline bool IsName(const char* s) { return IsText(s) && *s; }

// Windows-form names carry a backslash or start with a drive letter and colon.
inline bool IsWindowsForm(const char* s, unsigned long length) {
  for (unsigned long i = 0; i < length; ++i)
    if (s[i] == '\\') return true;
  bool letter = length >= 2 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
  return letter && s[1] == ':';
}

}  // namespace qel_tools
