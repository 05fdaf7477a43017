/*
 * Manages address space in whole pages on top of mmap. A range is reserved without access, opened
 * by committing, closed and emptied by decommitting, and finally unmapped. Calls that change
 * protection widen their range outward to page borders, so they also affect neighbours on the same
 * pages. Two further calls inspect memory, one through the kernel's map of the process and one by
 * a copy that cannot fault.
 */
#include "platform/virtual_memory.h"

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace plat {

namespace {

// The page range that covers [p, p + size).
bool PageRange(void* p, std::size_t size, void*& base, std::size_t& length) {
  if (!p) return false;
  // The masks need a page size that is a power of two. With 4096-byte pages, p = 0x1FFF and size 2
  // give lo 0x1000 and hi 0x3000, so two pages. Size 0 gives an empty range only if p lies on a
  // page border.
  auto lo = reinterpret_cast<std::uintptr_t>(p) & ~(kVirtualPageSize - 1);
  auto hi = reinterpret_cast<std::uintptr_t>(p) + size;
  hi = (hi + kVirtualPageSize - 1) & ~(kVirtualPageSize - 1);
  base = reinterpret_cast<void*>(lo);
  length = hi - lo;
  return true;
}

std::size_t RoundUp(std::size_t size) {
  return (size + kVirtualPageSize - 1) & ~(kVirtualPageSize - 1);
}

bool Protect(void* p, std::size_t size, int prot) {
  void* base = nullptr;
  std::size_t length = 0;
  if (!PageRange(p, size, base, length)) return false;
  if (length == 0) return true;
  return mprotect(base, length, prot) == 0;
}

}  // namespace

void* VirtualReserve(std::size_t size) {
  if (size == 0) return nullptr;
  // Not backed until committed, and not counted against the commit limit.
  void* p = mmap(nullptr, RoundUp(size), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                 -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool VirtualRelease(void* base, std::size_t size) {
  if (!base || size == 0) return false;
  // Rounds as VirtualReserve does, so passing the reserved size unmaps the whole reservation.
  return munmap(base, RoundUp(size)) == 0;
}

bool VirtualCommit(void* p, std::size_t size) { return Protect(p, size, PROT_READ | PROT_WRITE); }

bool VirtualDecommit(void* p, std::size_t size) {
  void* base = nullptr;
  std::size_t length = 0;
  if (!PageRange(p, size, base, length)) return false;
  if (length == 0) return true;
  if (mprotect(base, length, PROT_NONE) != 0) return false;
  // Gives the pages back to the system. The contents are lost, and private anonymous pages read as
  // zeros once committed again.
  return madvise(base, length, MADV_DONTNEED) == 0;
}

bool VirtualProtectReadOnly(void* p, std::size_t size) { return Protect(p, size, PROT_READ); }

bool VirtualProtectReadWrite(void* p, std::size_t size) {
  return Protect(p, size, PROT_READ | PROT_WRITE);
}

bool VirtualQuery(const void* p, VirtualRegionInfo& info) {
  info = VirtualRegionInfo{};
  auto addr = reinterpret_cast<std::uintptr_t>(p);
  std::ifstream in("/proc/self/maps");
  std::string line;
  while (std::getline(in, line)) {
    unsigned long long lo = 0, hi = 0;
    char perms[8] = {};
    // Each line starts like "7f00-7f80 rw-p"; the end address is exclusive.
    if (std::sscanf(line.c_str(), "%llx-%llx %7s", &lo, &hi, perms) != 3) continue;
    if (addr < lo || addr >= hi) continue;
    info.mapped = true;
    info.readable = perms[0] == 'r';
    info.writable = perms[1] == 'w';
    info.regionBase = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(lo));
    info.regionSize = static_cast<std::size_t>(hi - lo);
    return true;
  }
  return false;
}

bool VirtualRead(const void* from, void* into, std::size_t n) {
  if (n == 0) return true;
  if (!from || !into) return false;
  // The kernel copies from our own address space and reports EFAULT for an
  // unreadable address instead of faulting.
  iovec local{into, n};
  iovec remote{const_cast<void*>(from), n};
  int saved = errno;
  ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  errno = saved;
  // A partial copy counts as failure, although some bytes may already be in the target.
  return got == static_cast<ssize_t>(n);
}

}  // namespace plat
