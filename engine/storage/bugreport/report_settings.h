// The bug reports' registry key.
#pragma once
#include <string>

#include "korvel_Base.h"
#include "platform/registry.h"

namespace qeli_report {

// The current user's "Software\quenvar\AssertBox", created one level at a time; null
// when it cannot be opened. The caller closes it.
HKEY OpenKey();
// A text value read into a buffer of nSize bytes, always terminated inside it; "" when
// missing or too long for the buffer.
std::string ReadText(HKEY hKey, LPCSTR lpszName, DWORD nSize);

}  // namespace qeli_report
