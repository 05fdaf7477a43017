// Facts about the user, the machine and the screen, for the engine's start-up header.
#pragma once
#include "platform/api.h"
#include <cstdint>
#include <string>

namespace plat PLATFORM_API {

// The name of the user the process runs as ("" when it cannot be told).
std::string UserName();

struct MemoryStatus {
  std::uint64_t totalPhysical = 0;     // bytes of main memory
  std::uint64_t availableVirtual = 0;  // bytes that can still be committed: free main memory and free swap
};
// False (and zeros) when the system does not tell.
bool QueryMemoryStatus(MemoryStatus& status);

struct SystemVersion {
  std::string name;  // the kernel's name ("Linux")
  unsigned major = 0;
  unsigned minor = 0;
  unsigned build = 0;   // the third number of the release ("6.1.0-18-amd64" gives 6, 1, 0)
  std::string details;  // the kernel's build text
};
bool QuerySystemVersion(SystemVersion& version);

// The screen's mode while the window system runs (a window was made, or video was
// started); false otherwise, and the window system is not started for it.
bool DisplayMode(unsigned& width, unsigned& height, unsigned& bitsPerPixel);

}  // namespace plat
