/*
 * Converts between Unix time and FILETIME, which counts units of 100 nanoseconds from 1601,
 * holding out-of-range values at the nearest end.
 */
#include "platform/filetime.h"

#include <time.h>

#include <limits>

namespace plat {
namespace {
constexpr std::int64_t kUnitsPerSecond = 10000000;
constexpr std::int64_t kSecondsBeforeUnix = 11644473600;  // 1601-01-01 to 1970-01-01
}  // namespace

FILETIME FileTimeFromUnix(std::int64_t seconds, std::uint32_t nanoseconds) {
  if (seconds < -kSecondsBeforeUnix) return FileTimeOf(0);
  // Summed unsigned: the largest seconds would overflow the signed sum.
  std::uint64_t since1601 = static_cast<std::uint64_t>(seconds) + kSecondsBeforeUnix;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  // The 9999999 leaves room for the largest fraction of a second, so the sum below cannot wrap.
  if (since1601 > (kMax - 9999999) / kUnitsPerSecond) return FileTimeOf(kMax);
  return FileTimeOf(since1601 * kUnitsPerSecond + (nanoseconds % 1000000000u) / 100);
}

std::int64_t UnixFromFileTime(const FILETIME& ft) {
  // The fraction is dropped towards the earlier second: half a second before 1970 gives -1.
  return static_cast<std::int64_t>(FileTimeValue(ft) / kUnitsPerSecond) - kSecondsBeforeUnix;
}

FILETIME CurrentFileTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return FileTimeFromUnix(now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec));
}

}  // namespace plat
