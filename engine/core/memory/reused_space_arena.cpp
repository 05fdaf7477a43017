// The reserved-space arena of fast builds (kFastBlocks): each reservation is committed
// whole when it is made, and a released one is kept for the next request of its size,
// so that a block costs no system call once the run has warmed up. Committed bytes
// are zero, as the system gives them.
#include <cstring>

#include "memory_internal.h"
#include "platform/virtual_memory.h"

namespace qelmem {

namespace {

class CArenaReusedSpace final : public CArena {
 public:
  constexpr CArenaReusedSpace() = default;
  LPCSTR GetName() const override { return "VirtualAlloc"; }

  void* Alloc(std::size_t dwSize, std::size_t dwMaxSize) override {
    dwSize = RoundToPages(dwSize);
    dwMaxSize = RoundToPages(dwMaxSize);
    if (!qelMEM_CHECK(dwSize <= dwMaxSize, qelMsgInvalidParameter) || dwMaxSize == 0) return nullptr;
    for (std::size_t i = m_count; i-- > 0;) {
      if (m_kept[i].size != dwMaxSize) continue;
      void* lpMem = m_kept[i].base;
      m_keptBytes -= dwMaxSize;
      m_kept[i] = m_kept[--m_count];
      std::memset(lpMem, 0, dwSize);
      return lpMem;
    }
    void* lpMem = plat::VirtualReserve(dwMaxSize);
    if (!lpMem) return nullptr;
    if (!plat::VirtualCommit(lpMem, dwMaxSize)) {
      plat::VirtualRelease(lpMem, dwMaxSize);
      return nullptr;
    }
    return lpMem;
  }

  void Free(void* lpMem, std::size_t dwMaxSize) override {
    dwMaxSize = RoundToPages(dwMaxSize);
    if (m_count < kKept && m_keptBytes + dwMaxSize <= kKeptBytes) {
      m_kept[m_count++] = {lpMem, dwMaxSize};
      m_keptBytes += dwMaxSize;
      return;
    }
    qelMEM_CHECK(plat::VirtualRelease(lpMem, dwMaxSize), qelMsgUnexpectedValue);
  }

  // Growth hands out zeroes, as a fresh commit would; shrinking keeps the pages.
  BOOL Resize(void* lpMem, std::size_t dwSize, std::size_t dwOldSize) override {
    dwSize = RoundToPages(dwSize);
    dwOldSize = RoundToPages(dwOldSize);
    if (dwSize > dwOldSize) std::memset(static_cast<BYTE*>(lpMem) + dwOldSize, 0, dwSize - dwOldSize);
    return 1;
  }

  std::size_t Discard(void*, std::size_t dwSize, std::size_t dwMinSize) override {
    dwSize = RoundToPages(dwSize);
    dwMinSize = RoundToPages(dwMinSize);
    return dwMinSize >= dwSize ? 0 : dwSize - dwMinSize;
  }

 private:
  struct Kept {
    void* base;
    std::size_t size;
  };
  static constexpr std::size_t kKept = 64;
  static constexpr std::size_t kKeptBytes = std::size_t{256} << 20;  // of address space, mostly untouched
  Kept m_kept[kKept] = {};
  std::size_t m_count = 0;
  std::size_t m_keptBytes = 0;
};

constinit CArenaReusedSpace g_arenaReusedSpace;

}  // namespace

CArena* ReusedSpaceArena() { return &g_arenaReusedSpace; }

}  // namespace qelmem
