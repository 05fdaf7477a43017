// Byte counts as readable text with three significant places.
#include <cstdio>

#include "korvel_String.h"

// A decimal is dropped as the number gains a digit, and the unit changes at 1000, not 1024: 1536
// gives "1.500 KB", 10240 "10.00 KB" and 1024000 "0.977 MB". The buffer must hold 32 bytes; a null
// one comes straight back.
LPSTR qeliMTOA(LPSTR lpszDest, std::uint64_t dwBytes) {
  if (!lpszDest) return lpszDest;
  const double b = static_cast<double>(dwBytes);
  const char* format;
  double value;
  if (dwBytes < 10240) {
    format = "%.03f KB", value = b / 1024;
  } else if (dwBytes < 102400) {
    format = "%.02f KB", value = b / 1024;
  } else if (dwBytes < 1024000) {
    format = "%.01f KB", value = b / 1024;
  } else if (dwBytes < 10485760) {
    format = "%.03f MB", value = b / 1048576;
  } else if (dwBytes < 104857600) {
    format = "%.02f MB", value = b / 1048576;
  } else if (dwBytes < 1048576000) {
    format = "%.01f MB", value = b / 1048576;
  } else {
    format = "%.03f GB", value = b / 1073741824;
  }
  std::snprintf(lpszDest, 32, format, value);
  return lpszDest;
}
