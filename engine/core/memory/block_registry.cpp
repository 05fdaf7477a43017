// The starts of the live blocks outside the small-block pool. A pointer handed
// to the allocator is checked against this set before anything before it is
// read, so neither a stray pointer nor the check itself can fault, and the
// check costs no system call.
#include <cstdlib>

#include "memory_internal.h"

namespace qelmem {

namespace {

// Open addressing with linear probing; removed slots become tombstones until
// the next rebuild.
const void* const kTombstone = reinterpret_cast<const void*>(1);
const void** g_lpSlots = nullptr;
std::size_t g_uCapacity = 0;  // a power of two
std::size_t g_uLive = 0;
std::size_t g_uUsed = 0;  // live slots and tombstones

std::size_t SlotOf(const void* p, std::size_t capacity) {
  auto v = static_cast<std::uint64_t>(PtrVal(p) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<std::size_t>(v >> 32) & (capacity - 1);
}

bool Rebuild(std::size_t capacity) {
  auto slots = static_cast<const void**>(std::calloc(capacity, sizeof(void*)));
  if (!slots) return false;
  for (std::size_t i = 0; i < g_uCapacity; ++i) {
    const void* p = g_lpSlots[i];
    if (!p || p == kTombstone) continue;
    std::size_t s = SlotOf(p, capacity);
    while (slots[s]) s = (s + 1) & (capacity - 1);
    slots[s] = p;
  }
  std::free(g_lpSlots);
  g_lpSlots = slots;
  g_uCapacity = capacity;
  g_uUsed = g_uLive;
  return true;
}

}  // namespace

bool RegisterBlock(const void* lpBlock) {
  if ((g_uUsed + 1) * 2 > g_uCapacity) {
    std::size_t capacity = g_uCapacity ? g_uCapacity : 1024;
    while ((g_uLive + 1) * 2 > capacity / 2) capacity *= 2;  // leaves room to grow after a rebuild
    if (!Rebuild(capacity)) return false;
  }
  std::size_t s = SlotOf(lpBlock, g_uCapacity);
  while (g_lpSlots[s] && g_lpSlots[s] != kTombstone) s = (s + 1) & (g_uCapacity - 1);
  if (!g_lpSlots[s]) ++g_uUsed;
  g_lpSlots[s] = lpBlock;
  ++g_uLive;
  return true;
}

void UnregisterBlock(const void* lpBlock) {
  if (!g_uCapacity) return;
  for (std::size_t s = SlotOf(lpBlock, g_uCapacity); g_lpSlots[s]; s = (s + 1) & (g_uCapacity - 1)) {
    if (g_lpSlots[s] == lpBlock) {
      g_lpSlots[s] = kTombstone;
      --g_uLive;
      return;
    }
  }
}

bool IsRegisteredBlock(const void* lpBlock) {
  if (!g_uCapacity || !lpBlock || lpBlock == kTombstone) return false;
  for (std::size_t s = SlotOf(lpBlock, g_uCapacity); g_lpSlots[s]; s = (s + 1) & (g_uCapacity - 1))
    if (g_lpSlots[s] == lpBlock) return true;
  return false;
}

void ReleaseBlockRegistry() {
  std::free(g_lpSlots);
  g_lpSlots = nullptr;
  g_uCapacity = g_uLive = g_uUsed = 0;
}

}  // namespace qelmem
