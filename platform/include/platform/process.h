// Facts about the running process and the machine, and process-wide actions.
#pragma once
#include "platform/api.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat PLATFORM_API {

std::string ProgramPath();    // full path of the running program ("" when unknown)
std::string ProgramName();    // its base name without folder ("zembra_d")
std::string ProgramFolder();  // its folder, with a trailing '/'

// The process's command line as it was started: the program as it was named, then
// each argument, as separate words (empty when it cannot be read).
std::vector<std::string> CommandLineWords();

// True when a tracer (a debugger) is attached to this process.
bool IsDebuggerAttached();

// Debugger output: written to standard error when a debugger is attached or
// $ZEMBRA_DEBUG_OUTPUT is set to a non-empty value other than "0".
void DebugOutput(const char* text);
bool DebugOutputEnabled();

// Ends the process at once with the exit code; no clean-up runs.
[[noreturn]] void TerminateProcess(int code);

// The thread's last system error and its text ("" for 0).
int LastError();
void SetLastError(int code);
std::string ErrorText(int code);

// Whether [p, p + n) can be read, and whether s is a readable, terminated text
// of at most max characters. Never faults.
bool IsReadable(const void* p, std::size_t n);
bool IsReadableString(const char* s, std::size_t max = 1u << 20);
bool IsWritable(void* p, std::size_t n);
// Copies [p, p + n) into `into` through the kernel; false when any of it cannot be
// read. Never faults, and reads memory the program no longer owns without complaint,
// so it can inspect a pointer that may be stale.
bool ReadMemory(const void* p, void* into, std::size_t n);

// Clocks: a monotonic high-resolution counter and its frequency (ticks a second),
// the system tick in milliseconds and the millisecond timer.
std::int64_t PerformanceCounter();
std::int64_t PerformanceFrequency();
std::uint32_t SystemTickMs();
std::uint32_t PreciseTickMs();
// The mean step of each millisecond tick, in milliseconds, from its clock's
// resolution (never below 1: the ticks count whole milliseconds).
double SystemTickStepMs();
double PreciseTickStepMs();

// Processor probes (false / 0 where the processor cannot say).
bool CpuHasMmx();
bool ReadTimeStampCounter(std::uint64_t& value);

// Loaded modules: calls back with each mapped file's lowest address and its path.
void EnumModules(const std::function<void(const void* base, const std::string& path)>& each);

// Starts the program as a new process of its own process group, with no arguments
// but its name, the caller's environment, and `workingFolder` as its current
// folder; no shell takes part. Does not wait for it. False, with the reason in
// `error`, when it could not be started (missing, not executable, no such folder).
bool SpawnProgram(const std::string& program, const std::string& workingFolder, std::string& error);

// True when a display can be reached ($DISPLAY or $WAYLAND_DISPLAY set).
bool HasDisplay();
// True when a video driver was chosen for the run ($SDL_VIDEODRIVER set, as "dummy" for a
// run off screen): a window then needs no display.
bool VideoDriverChosen();

// The system's short alert sound.
void MessageBeep();

// Local time as the C library writes it ("Sun Sep  5 03:07:46 1999"), without a line feed.
std::string LocalTimeText();

}  // namespace plat
