// Argument checks shared by the tools.
#pragma once
#include "platform/process.h"
#include "strings/path_names.h"

namespace qel_tools {

// A readable, terminated text.
inline bool IsText(const char* s) { return s && plat::IsReadableString(s); }
// A readable, terminated, non-empty text.
inline bool IsName(const char* s) { return IsText(s) && *s; }

// Windows-form names carry a backslash or start with a drive letter and colon.
inline bool IsWindowsForm(const char* s, unsigned long length) { return qelpath::IsWindowsForm({s, length}); }

}  // namespace qel_tools
