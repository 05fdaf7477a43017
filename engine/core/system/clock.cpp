// The library clock and the millisecond tick functions.
#include <cstdint>

#include "korvel_System.h"
#include "platform/process.h"

// Constant-initialised: the library load measures the ticks before any dynamic
// initialisation of this file could run. The frequency is filled in on first use.
qelCClock g_cntMain = {0, 0, 0};
qelTICKFUNCTION qelGetTickCount = nullptr;
qelTICKFUNCTION qeliSysGetTickCount = nullptr;
double g_dwGetTickResolution = 0;

namespace {

DWORD SystemTickCount() { return plat::SystemTickMs(); }
DWORD TimerTime() { return plat::PreciseTickMs(); }

std::int64_t Frequency() {
  if (!g_cntMain.m_dnFrequency) {
    std::int64_t f = plat::PerformanceFrequency();
    // Without a high-resolution counter the millisecond tick is the counter.
    g_cntMain.m_dnFrequency = f > 0 ? f : 1000;
  }
  return g_cntMain.m_dnFrequency;
}

std::int64_t CurrentCounter() {
  if (plat::PerformanceFrequency() > 0) return plat::PerformanceCounter();
  qelTICKFUNCTION tick = qeliSysGetTickCount ? qeliSysGetTickCount : TimerTime;
  return tick();
}

// A tick function that does not move for this long is taken to step by the time waited.
constexpr double kStepWaitLimitMs = 1000.0;

}  // namespace

double qelTickCountTest(qelTICKFUNCTION function) {
  if (!function) return 0;
  const double msPerCount = 1000.0 / static_cast<double>(plat::PerformanceFrequency());
  const DWORD t0 = function();
  DWORD last = t0;
  for (int step = 0; step < 100; ++step) {
    const std::int64_t waitStart = plat::PerformanceCounter();
    DWORD now;
    while ((now = function()) == last) {
      double waited = static_cast<double>(plat::PerformanceCounter() - waitStart) * msPerCount;
      if (waited >= kStepWaitLimitMs) return step ? static_cast<double>(last - t0) / step : waited;
    }
    last = now;
  }
  return static_cast<double>(last - t0) * 0.01;
}

qeliTICKCHOICE qeliChooseTickFunctions(qelTICKFUNCTION systemTick, double systemResolution,
                                       qelTICKFUNCTION timer, double timerResolution,
                                       std::int64_t counterFrequency) {
  qeliTICKCHOICE choice{};
  // On a tie the timer wins.
  const bool timerWins = timerResolution <= systemResolution;
  choice.system = timerWins ? timer : systemTick;
  choice.resolution = timerWins ? timerResolution : systemResolution;
  choice.general = choice.resolution > 1.0 && counterFrequency != 0 ? qelGetTickCount3 : choice.system;
  return choice;
}

double qeliSysGetTickResolution() {
  if (g_dwGetTickResolution != 0) return g_dwGetTickResolution;
  // Each tick's step comes from its clock's resolution: waiting for 100 steps of
  // both, as qelTickCountTest does, held every program's start for 0.2 s.
  const double systemResolution = plat::SystemTickStepMs();
  const double timerResolution = plat::PreciseTickStepMs();
  qeliTICKCHOICE choice = qeliChooseTickFunctions(SystemTickCount, systemResolution, TimerTime,
                                                  timerResolution, plat::PerformanceFrequency());
  g_dwGetTickResolution = choice.resolution;
  qeliSysGetTickCount = choice.system;
  qelGetTickCount = choice.general;

  // Start the clock and set it to read the multimedia timer's time.
  const std::int64_t frequency = Frequency();
  if (!g_cntMain.m_fStarted) {
    g_cntMain.m_dnClock -= CurrentCounter();
    g_cntMain.m_fStarted = 1;
  }
  g_cntMain.m_dnClock = static_cast<std::int64_t>(static_cast<double>(frequency) *
                                                  (static_cast<double>(TimerTime()) * 0.001)) -
                        CurrentCounter();
  return g_dwGetTickResolution;
}

double qelGetTime() {
  const double frequency = static_cast<double>(Frequency());
  if (g_cntMain.m_fStarted) return static_cast<double>(CurrentCounter() + g_cntMain.m_dnClock) / frequency;
  return static_cast<double>(g_cntMain.m_dnClock) / frequency;
}

DWORD qelGetTickCount3() {
  double ms = qelGetTime() * 1000.0;
  if (ms < 0) ms = 0;
  // Cut to 32 bits as the millisecond ticks wrap.
  return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}
