// Probes of the machine: debugger, MMX, the system family and the processor speed.
#include <cstdint>

#include "korvel_System.h"
#include "platform/fault.h"
#include "platform/process.h"
#include "platform/version.h"

int g_fDebuggerPresent = 0;
int g_fDebuggerTested = 0;
int g_dwMMXPresent = -1;
int g_dwProcessorSpeed = -1;

int qelIsDebuggerPresent() {
  if (!g_fDebuggerTested) {
    g_fDebuggerPresent = plat::IsDebuggerAttached() ? 1 : 0;
    g_fDebuggerTested = 1;
  }
  return g_fDebuggerPresent;
}

int qelIsMMXPresent() {
  if (g_dwMMXPresent < 0) {
    int present = 0;
    // Processors without the identification instruction say no; a fault says no too.
    if (!plat::Guarded([&] { present = plat::CpuHasMmx() ? 1 : 0; })) present = 0;
    g_dwMMXPresent = present;
  }
  return g_dwMMXPresent;
}

int qelIsWindowsNT() {
  win::OSVERSIONINFO info{};
  info.dwOSVersionInfoSize = sizeof info;
  return win::GetVersionEx(&info) && info.dwPlatformId == win::VER_PLATFORM_WIN32_NT ? 1 : 0;
}

namespace {

// Measuring overhead of the two time-stamp reads, in cycles.
constexpr std::uint64_t kMeasureCycles = 14;

DWORD MeasureProcessorSpeed() {
  // Raising the process to real-time priority is left out, as for the tick measurement.
  std::int64_t frequency = plat::PerformanceFrequency();
  const bool counter = frequency > 0;
  if (!counter) frequency = 1000;
  auto now = [counter]() -> std::int64_t {
    return counter ? plat::PerformanceCounter() : static_cast<std::int64_t>(plat::SystemTickMs());
  };
  std::uint64_t tsc0 = 0, tsc1 = 0;
  const std::int64_t c0 = now();
  if (!plat::ReadTimeStampCounter(tsc0)) return 0;
  // The empty loop the speed is timed over; volatile keeps it from being folded away.
  volatile int count = 0;
  while (count < 1000000) count = count + 1;
  if (!plat::ReadTimeStampCounter(tsc1)) return 0;
  const std::int64_t c1 = now();
  if (c1 <= c0 || tsc1 <= tsc0 + kMeasureCycles) return 0;
  double mhz = static_cast<double>(tsc1 - tsc0 - kMeasureCycles) * static_cast<double>(frequency) /
               static_cast<double>(c1 - c0) * 0.000001;
  return mhz > 0 && mhz < 4294967295.0 ? static_cast<DWORD>(mhz) : 0;
}

}  // namespace

DWORD qelGetProcessorSpeed() {
  if (g_dwProcessorSpeed < 0) {
    DWORD mhz = 0;
    if (!plat::Guarded([&] { mhz = MeasureProcessorSpeed(); })) mhz = 0;
    g_dwProcessorSpeed = static_cast<int>(mhz);
  }
  return static_cast<DWORD>(g_dwProcessorSpeed);
}
