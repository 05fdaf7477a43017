// Reserved and committed address space: reserve a range with no access, commit
// and decommit pages of it, protect pages read-only, and query what a page is.
#pragma once
#include "platform/api.h"
#include <cstddef>

namespace plat PLATFORM_API {

// The page size every range below is counted in.
constexpr std::size_t kVirtualPageSize = 4096;

// Reserves size bytes (rounded up to pages) of address space with no access; null on failure.
void* VirtualReserve(std::size_t size);
// Gives a whole reservation back (base and size as reserved).
bool VirtualRelease(void* base, std::size_t size);

// Makes the pages of [p, p + size) readable and writable. Pages committed again
// after a decommit read zero.
bool VirtualCommit(void* p, std::size_t size);
// Drops the pages' contents and takes all access away; the range stays reserved.
bool VirtualDecommit(void* p, std::size_t size);
// Committed pages become read-only, or readable and writable again.
bool VirtualProtectReadOnly(void* p, std::size_t size);
bool VirtualProtectReadWrite(void* p, std::size_t size);

// What the page holding p is: part of a mapping at all, and its access.
struct VirtualRegionInfo {
  bool mapped = false;
  bool readable = false;
  bool writable = false;
  const void* regionBase = nullptr;  // first byte of the mapping run with the same access
  std::size_t regionSize = 0;
};
bool VirtualQuery(const void* p, VirtualRegionInfo& info);

}  // namespace plat

namespace plat PLATFORM_API {
// Copies n bytes from any address without faulting (and without the sanitizer
// looking at the source); false when some of them cannot be read.
bool VirtualRead(const void* from, void* into, std::size_t n);
}  // namespace plat
