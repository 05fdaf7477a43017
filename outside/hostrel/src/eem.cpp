#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "hostrel/hostrel.h"
#include "platform/process.h"

namespace {

struct Timer {
  bool running = false;
  bool everyRead = false;
  int rate = 35;
  std::int64_t next = 0;  // performance-counter time of the next due tick
};

Timer& TheTimer() {
  static Timer t = [] {
    Timer init;
    if (const char* r = std::getenv("ZEMBRA_TICK_RATE")) {
      int v = std::atoi(r);
      if (v > 0 && v <= 1000) init.rate = v;
    }
    const char* m = std::getenv("ZEMBRA_TICK_MODE");
    init.everyRead = m && std::strcmp(m, "every-read") == 0;
    return init;
  }();
  return t;
}

// A machine that falls further behind than this drops the backlog instead of
// running ticks back to back without drawing.
constexpr int kMaxBacklog = 5;

}  // namespace

void Eem::start() {
  Timer& t = TheTimer();
  t.running = true;
  t.next = plat::PerformanceCounter();
}

void Eem::stop() { TheTimer().running = false; }

int Eem::read() {
  Timer& t = TheTimer();
  if (!t.running) return 0;
  if (t.everyRead) return 1;
  std::int64_t now = plat::PerformanceCounter();
  if (now < t.next) return 0;
  std::int64_t period = plat::PerformanceFrequency() / t.rate;
  t.next += period;
  if (now > t.next + kMaxBacklog * period) t.next = now + period;
  return 1;
}

int Eem::rate() { return TheTimer().rate; }

void Eem::set_rate(int ticksPerSecond) {
  if (ticksPerSecond > 0 && ticksPerSecond <= 1000) TheTimer().rate = ticksPerSecond;
}

void Eem::set_every_read(bool on) { TheTimer().everyRead = on; }
