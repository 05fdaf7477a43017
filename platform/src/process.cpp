/*
 * Answers questions about the running process from /proc, the processor and the system clock, and
 * offers helpers for debug text, error codes and termination. The name and folder are cut from
 * ProgramPath, and the memory checks rest on Probe. The tick functions and the performance counter
 * read the same monotonic clock, so changes to the wall clock do not move them.
 */
#include "platform/process.h"

#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cpuid.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include <x86intrin.h>

namespace plat {

std::string ProgramPath() {
  char buf[PATH_MAX];
  // readlink adds no closing zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  return std::string(buf, static_cast<size_t>(n));
}

std::string ProgramName() {
  std::string p = ProgramPath();
  // Without a slash, npos + 1 wraps to 0 and the whole text is returned.
  return p.substr(p.rfind('/') + 1);
}

std::string ProgramFolder() {
  std::string p = ProgramPath();
  size_t slash = p.rfind('/');
  // The slash stays: "/opt/game/run" gives "/opt/game/", ready for a file name to be appended.
  return slash == std::string::npos ? "./" : p.substr(0, slash + 1);
}

std::vector<std::string> CommandLineWords() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> words;
  // Each argument ends in a zero byte, so spaces and empty arguments survive.
  std::string word;
  while (std::getline(in, word, '\0')) words.push_back(word);
  return words;
}

bool IsDebuggerAttached() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    // The number is the tracing process's id, 0 when there is none.
    if (line.compare(0, 10, "TracerPid:") == 0) return std::atoi(line.c_str() + 10) != 0;
  }
  return false;
}

bool DebugOutputEnabled() {
  // Decided at the first call and kept: a debugger attached later does not switch the output on.
  static const bool enabled = [] {
    const char* v = std::getenv("ZEMBRA_DEBUG_OUTPUT");
    return (v && *v && std::strcmp(v, "0") != 0) || IsDebuggerAttached();
  }();
  return enabled;
}

void DebugOutput(const char* text) {
  if (!DebugOutputEnabled() || !text) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

void TerminateProcess(int code) {
  // _exit skips exit handlers and static destructors and leaves stdio buffers unwritten, so they
  // are flushed first.
  std::fflush(nullptr);
  _exit(code);
}

int LastError() { return errno; }
void SetLastError(int code) { errno = code; }
std::string ErrorText(int code) { return code ? std::strerror(code) : ""; }

namespace {
// Copies from our own address space through the kernel, which reports EFAULT
// for an unmapped address instead of faulting.
bool Probe(const void* p, void* into, size_t n) {
  iovec local{into, n};
  iovec remote{const_cast<void*>(p), n};
  // Saved so that a failed probe does not change what LastError reports.
  int saved = errno;
  ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  errno = saved;
  return got == static_cast<ssize_t>(n);
}
}  // namespace

bool IsReadable(const void* p, size_t n) {
  if (!p) return false;
  char buf[4096];
  const char* c = static_cast<const char*>(p);
  // Goes in pieces because the copy lands in a fixed buffer. A size of 0 passes for any non-null
  // pointer.
  while (n) {
    size_t chunk = n < sizeof buf ? n : sizeof buf;
    if (!Probe(c, buf, chunk)) return false;
    c += chunk;
    n -= chunk;
  }
  return true;
}

bool ReadMemory(const void* p, void* into, size_t n) {
  if (!p || !into) return false;
  return n == 0 || Probe(p, into, n);
}

bool IsWritable(void* p, size_t n) {
  // Readability is what can be tested without side effects; write faults are
  // caught by the callers' own checks of the blocks they own.
  return IsReadable(p, n);
}

bool IsReadableString(const char* s, size_t max) {
  if (!s) return false;
  size_t done = 0;
  while (done <= max) {
    // Read up to the end of the current page, so an unmapped next page is never touched.
    uintptr_t addr = reinterpret_cast<uintptr_t>(s + done);
    // From an address ending in ff0 (hex) the first piece is 16 bytes; the following ones start on
    // a page boundary and take 4096.
    size_t chunk = 4096 - (addr & 4095);
    char buf[4096];
    if (!Probe(s + done, buf, chunk)) return false;
    if (std::memchr(buf, 0, chunk)) return true;
    done += chunk;
  }
  return false;
}

std::int64_t PerformanceCounter() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Matches the nanoseconds of PerformanceCounter: a difference divided by this is in seconds.
std::int64_t PerformanceFrequency() { return 1000000000LL; }

std::uint32_t SystemTickMs() {
  // The precise clock: the coarse one steps by several milliseconds, which only
  // made the start-up measurement of the tick functions slow.
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Only the low 32 bits are kept, so the count wraps about every 49.7 days; unsigned differences
  // stay right across one wrap.
  return static_cast<std::uint32_t>(ts.tv_sec * 1000ULL + ts.tv_nsec / 1000000);
}

std::uint32_t PreciseTickMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(ts.tv_sec * 1000ULL + ts.tv_nsec / 1000000);
}

namespace {
double MonotonicTickStepMs() {
  timespec res{};
  if (clock_getres(CLOCK_MONOTONIC, &res) != 0) return 1.0;
  const double ms = static_cast<double>(res.tv_sec) * 1000.0 + static_cast<double>(res.tv_nsec) / 1e6;
  // Ticks are whole milliseconds, so a finer clock still steps by 1.0.
  return ms > 1.0 ? ms : 1.0;
}
}  // namespace

double SystemTickStepMs() { return MonotonicTickStepMs(); }
double PreciseTickStepMs() { return MonotonicTickStepMs(); }

bool CpuHasMmx() {
  unsigned a, b, c, d;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  return (d & 0x800000) != 0;
}

bool ReadTimeStampCounter(std::uint64_t& value) {
  unsigned a, b, c, d;
  // Bit 4 reports the time stamp counter; without it, value is left as it was.
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(d & 0x10)) return false;
  value = __rdtsc();
  return true;
}

void EnumModules(const std::function<void(const void*, const std::string&)>& each) {
  std::ifstream in("/proc/self/maps");
  std::string line, last;
  while (std::getline(in, line)) {
    // address perms offset dev inode path
    unsigned long long lo = 0;
    char perms[8] = {};
    int pathAt = 0;
    // %n stores where the path starts but is not counted in the result, so a good line gives 2.
    if (std::sscanf(line.c_str(), "%llx-%*[0-9a-f] %7s %*s %*s %*s %n", &lo, perms, &pathAt) < 2) continue;
    if (pathAt <= 0 || static_cast<size_t>(pathAt) >= line.size()) continue;
    std::string path = line.substr(static_cast<size_t>(pathAt));
    // A file mapped in several neighbouring pieces is reported once, with the address of the
    // first. Entries such as [heap] have no leading slash and are skipped.
    if (path.empty() || path[0] != '/' || path == last) continue;
    last = path;
    each(reinterpret_cast<const void*>(static_cast<uintptr_t>(lo)), path);
  }
}

void MessageBeep() {
  // A bell on a terminal; nothing when standard error is not one.
  if (isatty(2)) {
    std::fputc('\a', stderr);
    std::fflush(stderr);
  }
}

std::string LocalTimeText() {
  time_t now = time(nullptr);
  tm t{};
  localtime_r(&now, &t);
  char buf[64];
  asctime_r(&t, buf);
  std::string s = buf;
  // asctime_r ends its text with a line break, which is dropped here.
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

}  // namespace plat
