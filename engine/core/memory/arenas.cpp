// The three arenas the tracked allocator takes its blocks from: the small-block
// pool, the general-purpose heap and reserved address space.
#include <cstdlib>

#include "memory_internal.h"
#include "platform/process.h"
#include "platform/virtual_memory.h"

namespace qelmem {

namespace {

// Supplies raw memory to the tracked allocator from a small-block pool, the C heap or reserved
// address space, all behind the CArena interface. CreateArenas fills g_Arenas, and Allocate then
// picks an arena by index, calls its Alloc and books the block with CountAlloc, using the time a
// CMemTimer measured. The pool and heap arenas hand out blocks of fixed extent and inherit the
// base versions of Resize, Discard, Protect and Unprotect, which do nothing; the address-space
// arena works in whole pages and implements them.
class CArenaSmartMem final : public CArena {
 public:
  constexpr CArenaSmartMem() = default;
  LPCSTR GetName() const override { return "SmartMem"; }
  void* Alloc(std::size_t dwSize, std::size_t dwMaxSize) override {
    if (!qelMEM_CHECK(dwMaxSize == 0, qelMsgInvalidParameter)) return nullptr;
    if (!qelMEM_CHECK_TEXT(g_lpSmartMem && g_lpSmartMem->IsBuilt(), "g_lpSmartMem != 0", qelMsgNotInitialized))
      return nullptr;
    // AllocBlock is given a DWORD, and the cast would shorten a larger size: 0x100000010 would
    // become 0x10.
    if (dwSize > 0xFFFFFFFFu) return nullptr;
    return g_lpSmartMem->AllocBlock(static_cast<DWORD>(dwSize));
  }
  void Free(void* lpMem, std::size_t) override {
    if (g_lpSmartMem) g_lpSmartMem->FreeBlock(lpMem);
  }
};

class CArenaSystemHeap final : public CArena {
 public:
  constexpr CArenaSystemHeap() = default;
  LPCSTR GetName() const override { return "SystemHeap"; }
  void* Alloc(std::size_t dwSize, std::size_t dwMaxSize) override {
    if (!qelMEM_CHECK(dwMaxSize == 0, qelMsgInvalidParameter)) return nullptr;
    // malloc(0) may return null, which the caller would take for a failure, so at least one byte
    // is requested.
    return std::malloc(dwSize ? dwSize : 1);
  }
  void Free(void* lpMem, std::size_t) override { std::free(lpMem); }
};

class CArenaVirtualAlloc final : public CArena {
 public:
  constexpr CArenaVirtualAlloc() = default;
  LPCSTR GetName() const override { return "VirtualAlloc"; }

  // Reserves addresses for dwMaxSize but commits only the first dwSize, so the block can grow
  // later without moving. A size of 0 commits nothing. If the commit fails, the reservation is
  // given back before null is returned.
  void* Alloc(std::size_t dwSize, std::size_t dwMaxSize) override {
    dwSize = RoundToPages(dwSize);
    dwMaxSize = RoundToPages(dwMaxSize);
    if (!qelMEM_CHECK(dwSize <= dwMaxSize, qelMsgInvalidParameter)) return nullptr;
    void* lpMem = plat::VirtualReserve(dwMaxSize);
    if (!lpMem) return nullptr;
    if (dwSize != 0 && !plat::VirtualCommit(lpMem, dwSize)) {
      plat::VirtualRelease(lpMem, dwMaxSize);
      return nullptr;
    }
    return lpMem;
  }

  // dwMaxSize must be the size reserved in Alloc, not the part in use, since the whole range is
  // decommitted and released.
  void Free(void* lpMem, std::size_t dwMaxSize) override {
    dwMaxSize = RoundToPages(dwMaxSize);
    bool fSuccess = plat::VirtualDecommit(lpMem, dwMaxSize);
    qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
    fSuccess = plat::VirtualRelease(lpMem, dwMaxSize);
    qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
  }

  // The start never moves; only the tail is committed or decommitted. Going from 2 pages to 5
  // commits 3 pages at base plus 2. dwOldSize must match what is committed now, and the caller
  // must keep dwSize within the reservation, which is not checked here.
  BOOL Resize(void* lpMem, std::size_t dwSize, std::size_t dwOldSize) override {
    dwSize = RoundToPages(dwSize);
    dwOldSize = RoundToPages(dwOldSize);
    auto base = static_cast<BYTE*>(lpMem);
    if (dwSize == dwOldSize) return 1;
    if (dwSize > dwOldSize) return plat::VirtualCommit(base + dwOldSize, dwSize - dwOldSize);
    return plat::VirtualDecommit(base + dwSize, dwOldSize - dwSize);
  }

  // Keeps the first dwMinSize bytes, decommits the rest and leaves the addresses reserved. Returns
  // the bytes given back, or 0 if there was no tail or the decommit failed.
  std::size_t Discard(void* lpMem, std::size_t dwSize, std::size_t dwMinSize) override {
    dwSize = RoundToPages(dwSize);
    dwMinSize = RoundToPages(dwMinSize);
    if (dwMinSize >= dwSize) return 0;
    bool fSuccess = plat::VirtualDecommit(static_cast<BYTE*>(lpMem) + dwMinSize, dwSize - dwMinSize);
    if (!qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue)) return 0;
    return dwSize - dwMinSize;
  }

  // Works on whole pages, so whatever shares the last page becomes read-only too.
  void Protect(void* lpMem, std::size_t dwSize) override {
    bool fSuccess = plat::VirtualProtectReadOnly(lpMem, RoundToPages(dwSize));
    qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
  }

  void Unprotect(void* lpMem, std::size_t dwSize) override {
    bool fSuccess = plat::VirtualProtectReadWrite(lpMem, RoundToPages(dwSize));
    qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
  }
};

// Constant-initialised, so they exist before the library's first constructor runs.
constinit CArenaSmartMem g_arenaSmartMem;
constinit CArenaSystemHeap g_arenaSystemHeap;
constinit CArenaVirtualAlloc g_arenaVirtualAlloc;

}  // namespace

// Null until CreateArenas has run; Allocate starts the library first if it is not ready.
CArena* g_Arenas[kArenaCount] = {};

// The 0 tells the caller that the block cannot change size in place.
BOOL CArena::Resize(void*, std::size_t, std::size_t) { return 0; }
std::size_t CArena::Discard(void*, std::size_t, std::size_t) { return 0; }
void CArena::Protect(void*, std::size_t) {}
void CArena::Unprotect(void*, std::size_t) {}

void CArena::ResetStats() {
  m_dwlStatAllocBytes = 0;
  m_dwlStatAllocTime = 0;
  m_dwStatAllocCount = 0;
  m_dwStatNowUsed = 0;
  m_dwStatMaxUsed = 0;
}

// dwSize is the size asked for, without framing or page rounding. The peak is compared after the
// current use has been raised, so it includes this block.
void CArena::CountAlloc(DWORD dwSize, std::uint64_t dwlTime) {
  ++m_dwStatAllocCount;
  m_dwlStatAllocBytes += dwSize;
  m_dwStatNowUsed += dwSize;
  if (m_dwStatMaxUsed < m_dwStatNowUsed) m_dwStatMaxUsed = m_dwStatNowUsed;
  m_dwlStatAllocTime += dwlTime;
}

void CreateArenas() {
  // The order must match the kArena indices, because Allocate picks its arena by them. With
  // kFastBlocks set, another arena takes the address-space slot.
  CArena* arenas[kArenaCount] = {&g_arenaSmartMem, &g_arenaSystemHeap,
                                 kFastBlocks ? ReusedSpaceArena() : &g_arenaVirtualAlloc};
  for (DWORD i = 0; i < kArenaCount; ++i) {
    arenas[i]->ResetStats();
    g_Arenas[i] = arenas[i];
  }
}

// Only the pointers are cleared; the arena objects defined here are static and are not destroyed.
void DeleteArenas() {
  g_Arenas[kArenaVirtualAlloc] = nullptr;
  g_Arenas[kArenaSystemHeap] = nullptr;
  g_Arenas[kArenaSmartMem] = nullptr;
}

// The counter's ticks become nanoseconds; where the system has no counter the
// millisecond tick stands in.
CMemTimer::CMemTimer() {
  m_start = plat::PerformanceFrequency() > 0 ? plat::PerformanceCounter()
                                              : static_cast<std::int64_t>(plat::SystemTickMs());
}

std::uint64_t CMemTimer::Elapsed() const {
  std::int64_t frequency = plat::PerformanceFrequency();
  // The same test as in the constructor, so that start and end come from the same clock.
  // Milliseconds times 1000000 give nanoseconds.
  if (frequency <= 0) {
    auto now = static_cast<std::int64_t>(plat::SystemTickMs());
    return static_cast<std::uint64_t>(now - m_start) * 1000000u;
  }
  std::int64_t ticks = plat::PerformanceCounter() - m_start;
  // A counter that ran backwards counts as no time; converted to unsigned, the negative difference
  // would become enormous.
  if (ticks < 0) return 0;
  if (frequency == 1000000000) return static_cast<std::uint64_t>(ticks);
  // The product is formed in 128 bits because 64 would overflow beyond about 18.4 billion ticks.
  // At 10000000 ticks a second, 25 ticks give 2500 nanoseconds.
  return static_cast<std::uint64_t>(static_cast<unsigned __int128>(ticks) * 1000000000u /
                                    static_cast<std::uint64_t>(frequency));
}

}  // namespace qelmem
