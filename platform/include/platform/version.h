// The system's version information, as the probes for system components ask it.
#pragma once
#include "platform/api.h"
#include "platform/win_types.h"

namespace win PLATFORM_API {

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};

// This system is none of those platforms: the call fails (returns 0) and leaves
// the record untouched, so callers take their "unknown system" paths.
BOOL GetVersionEx(OSVERSIONINFO* info);

}  // namespace win
