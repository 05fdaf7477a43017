/*
 * Answers three separate questions about the running system: who the user is, how much memory
 * there is, and which kernel is running. The answers come from the C library and /proc, and the
 * queries share no state. The memory and version queries reset their output first, so a false
 * return leaves default values there.
 */
#include "platform/system_info.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace plat {

std::string UserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit; 16384 bytes then serve instead.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  // Users known only to a directory service the C library cannot reach.
  const char* env = std::getenv("USER");
  return env ? env : "";
}

bool QueryMemoryStatus(MemoryStatus& status) {
  status = MemoryStatus{};
  std::ifstream in("/proc/meminfo");
  if (!in) return false;
  std::uint64_t total = 0, available = 0, swapFree = 0;
  bool haveTotal = false, haveAvailable = false;
  std::string key;
  std::uint64_t kib = 0;
  std::string unit;
  while (in >> key >> kib) {
    // Drops the rest of the line, such as " kB". Left in place, it would be read as the next key
    // and end the loop.
    std::getline(in, unit);
    if (key == "MemTotal:") total = kib, haveTotal = true;
    else if (key == "MemAvailable:") available = kib, haveAvailable = true;
    else if (key == "SwapFree:") swapFree = kib;
  }
  if (!haveTotal || !haveAvailable) return false;
  status.totalPhysical = total * 1024;
  // Without a SwapFree line, swap counts as 0.
  status.availableVirtual = (available + swapFree) * 1024;
  return true;
}

bool QuerySystemVersion(SystemVersion& version) {
  version = SystemVersion{};
  utsname names{};
  if (uname(&names) != 0) return false;
  version.name = names.sysname;
  version.details = names.version;
  unsigned parts[3] = {0, 0, 0};
  // Leading numbers only: "6.1.0-18-amd64" stops at the dash, "5.10" leaves build 0.
  std::sscanf(names.release, "%u.%u.%u", &parts[0], &parts[1], &parts[2]);
  version.major = parts[0];
  version.minor = parts[1];
  version.build = parts[2];
  return true;
}

}  // namespace plat
