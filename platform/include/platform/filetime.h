// FILETIME (UTC, 100-ns units since 1601-01-01) and its conversions from and to Unix time.
#pragma once
#include "platform/api.h"
#include <cstdint>

#include "platform/win_types.h"

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

namespace plat PLATFORM_API {

// 100-ns units from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kFileTimeOfUnixEpoch = 116444736000000000ull;

inline std::uint64_t FileTimeValue(const FILETIME& ft) {
  return (std::uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime;
}
inline FILETIME FileTimeOf(std::uint64_t value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// Moments before 1601 become 0 and those past the FILETIME range its largest value.
FILETIME FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds = 0);
// Whole Unix seconds, rounded down.
std::int64_t UnixFromFileTime(const FILETIME& ft);
// The system time now, as a UTC FILETIME.
FILETIME CurrentFileTime();

}  // namespace plat
