// The page pool: size classes in one reserved region, pages committed on demand
// and counted per reservation, freed blocks kept on a stack per class.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "memory_internal.h"
#include "platform/virtual_memory.h"

using qelmem::kPageSize;

namespace {

// Serves small blocks from one address range cut into equal stretches, one per size class. In a
// stretch the header lies at the bottom, the stack of freed blocks grows up behind it, and new
// blocks are carved downward from the top. AllocBlock and FreeBlock reserve and release the pages
// under blocks and stack slots through the same per-page counts, so one page may serve both.
// Construct has to succeed before any block is served; a null m_dwMemory marks a pool that is not
// usable, and Destroy returns to that state.
constexpr BYTE kFreshFill = 0xDC;
// Neither fill is zero, so AllocBlock hands out memory that is not cleared: a newly carved block
// reads 0xDC, and a reused one whose page stayed reserved reads 0xCD.
constexpr BYTE kFreedFill = 0xCD;

// Tells when the stack enters a new page. The slots behind the header share its page, which stays
// reserved until Destroy; each later page is reserved when its first slot is pushed and released
// when that slot is popped.
bool IsFirstSlotOfPage(const DWORD* lpSlot) { return (qelmem::PtrVal(lpSlot) & (kPageSize - 1)) == 0; }

}  // namespace

// Sizes and the reserve must be multiples of the granularity. Any failure leaves m_dwMemory null,
// so that later allocations return null.
void qelCSmartMem::Construct(DWORD dwMinBlockSize, DWORD dwMaxBlockSize, DWORD dwPageGranularity,
                             DWORD dwPageReserve, DWORD dwBlockOffset) {
  if (!qelMEM_CHECK(m_dwMemory == 0, qelMsgUnexpectedValue)) return;
  bool ok = qelMEM_CHECK(dwPageGranularity > 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwPageGranularity % 4 == 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwMaxBlockSize >= dwMinBlockSize, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwMinBlockSize % dwPageGranularity == 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwMaxBlockSize % dwPageGranularity == 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwPageReserve % dwPageGranularity == 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(dwPageReserve > sizeof (CPageHeader) + sizeof (LPVOID) + dwMaxBlockSize,
                         qelMsgInvalidParameter) &&
            qelMEM_CHECK_TEXT(dwBlockOffset < dwPageGranularity, "dwBlockOffset < dwPageGranularity",
                              qelMsgInvalidParameter);
  if (!ok) return;
  m_dwMinBlockSize = dwMinBlockSize;
  m_dwMaxBlockSize = dwMaxBlockSize;
  m_dwPageGranularity = dwPageGranularity;
  m_dwPageReserve = dwPageReserve;
  m_dwBlockOffset = dwBlockOffset;
  // The minimum itself has no class: 0 to 256 in steps of 8 gives 32 classes, for blocks of 8, 16
  // and so on up to 256 bytes.
  m_dwNumOfPages = (dwMaxBlockSize - dwMinBlockSize) / dwPageGranularity;
  m_dwFirstPageNum = dwMinBlockSize / dwPageGranularity;
  // The spare page past the last class takes the one-past-the-end page that a
  // reservation of a class's top block covers.
  m_dwMemorySize = static_cast<std::size_t>(dwPageReserve) * m_dwNumOfPages + (kPageSize - 1);
  m_dwMemory = static_cast<BYTE*>(plat::VirtualReserve(m_dwMemorySize));
  if (!qelMEM_CHECK(m_dwMemory != 0, qelMsgUnexpectedValue)) return;
  // Fast builds commit the whole pool once (untouched pages still cost nothing) and
  // never decommit: the pages' counts still say which blocks are live.
  if (qelmem::kFastBlocks && !plat::VirtualCommit(m_dwMemory, m_dwMemorySize)) {
    plat::VirtualRelease(m_dwMemory, m_dwMemorySize);
    m_dwMemory = nullptr;
    // The pointer was just cleared, so this check is certain to fail; it serves to report the
    // failed commit.
    qelMEM_CHECK(m_dwMemory != 0, qelMsgUnexpectedValue);
    return;
  }
  // At least one element is requested, since calloc may return null for zero elements and that
  // would read as a failure below.
  m_lplpPages = static_cast<CPageHeader**>(std::calloc(m_dwNumOfPages ? m_dwNumOfPages : 1, sizeof(CPageHeader*)));
  m_lpbMemoryAllocationTable =
      static_cast<WORD*>(std::calloc((m_dwMemorySize + kPageSize - 1) / kPageSize, sizeof(WORD)));
  if (!qelMEM_CHECK(m_lplpPages != 0, qelMsgUnexpectedValue) ||
      !qelMEM_CHECK(m_lpbMemoryAllocationTable != 0, qelMsgUnexpectedValue)) {
    std::free(m_lplpPages);
    std::free(m_lpbMemoryAllocationTable);
    m_lplpPages = nullptr;
    m_lpbMemoryAllocationTable = nullptr;
    plat::VirtualRelease(m_dwMemory, m_dwMemorySize);
    m_dwMemory = nullptr;
  }
}

// Blocks still in use only cause a warning; their memory goes with the rest, so no pointer into
// the pool may be used afterwards.
void qelCSmartMem::Destroy() {
  if (!m_dwMemory) return;
  // The headers lie inside the pool, so their counts must be read before the decommit.
  for (DWORD i = 0; i < m_dwNumOfPages; ++i)
    if (m_lplpPages[i] && m_lplpPages[i]->m_dwBlocksInUse) qelLOG('W', "Unfreed blocks in SmartMem");
  bool fSuccess = plat::VirtualDecommit(m_dwMemory, m_dwMemorySize);
  qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
  fSuccess = plat::VirtualRelease(m_dwMemory, m_dwMemorySize);
  qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
  std::free(m_lplpPages);
  std::free(m_lpbMemoryAllocationTable);
  *this = qelCSmartMem{};
}

// A test of the address alone: headers and pages that are not committed count as inside too.
bool qelCSmartMem::Contains(LPCVOID lpAddress) const {
  auto p = static_cast<const BYTE*>(lpAddress);
  return m_dwMemory && p >= m_dwMemory && p < m_dwMemory + m_dwMemorySize;
}

bool qelCSmartMem::RegionArgumentsValid(BYTE* begin, std::size_t uSize) const {
  return qelMEM_CHECK(m_dwMemory != 0, qelMsgUnexpectedValue) &&
         qelMEM_CHECK_TEXT(begin >= m_dwMemory, "(LPBYTE) lpBegin >= (LPBYTE) m_dwMemory",
                           qelMsgInvalidParameter) &&
         qelMEM_CHECK(uSize > 0, qelMsgInvalidParameter) &&
         qelMEM_CHECK_TEXT(begin + uSize <= m_dwMemory + m_dwMemorySize,
                           "(LPBYTE) lpBegin + uSize <= (LPBYTE) m_dwMemory + m_dwMemorySize",
                           qelMsgInvalidParameter);
}

// Adds one reservation to each page from the first byte through the byte just past the end. Eight
// bytes at offset 0xFF8 therefore count pages 0 and 1. ReleaseRegion uses the same arithmetic, so
// a region must be released with the same start and size to balance the counts. The result is the
// number of pages newly committed and may be 0 on success, which is why success is reported
// through lpfSuccess.
DWORD qelCSmartMem::ReserveRegion(LPVOID lpBegin, std::size_t uSize, bool* lpfSuccess) {
  if (lpfSuccess) *lpfSuccess = false;
  auto begin = static_cast<BYTE*>(lpBegin);
  if (!RegionArgumentsValid(begin, uSize)) return 0;
  DWORD committed = 0;
  std::size_t first = static_cast<std::size_t>(begin - m_dwMemory) / kPageSize;
  std::size_t last = static_cast<std::size_t>(begin + uSize - m_dwMemory) / kPageSize;
  for (std::size_t dwPageNum = first; dwPageNum <= last; ++dwPageNum) {
    // A count at its limit stays there: wrapping it would decommit live pages later.
    if (!qelMEM_CHECK(m_lpbMemoryAllocationTable [dwPageNum] != 0xffff, qelMsgOutOfRange)) continue;
    BYTE* page = m_dwMemory + dwPageNum * kPageSize;
    // A kept page has count 0 although it is committed. It must stop being the kept page here, or
    // the next page to be kept would push it out and decommit it while in use.
    if (m_lpbMemoryAllocationTable[dwPageNum] == 0 && page == m_lpbEmptyPage) {
      // The kept empty page is committed already: it only reads as fresh again.
      m_lpbEmptyPage = nullptr;
      std::memset(page, kFreshFill, kPageSize);
    } else if (m_lpbMemoryAllocationTable[dwPageNum] == 0) {
      bool fSuccess = qelmem::kFastBlocks || plat::VirtualCommit(page, kPageSize);
      qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
      // The undo passes one byte less than the pages already counted, because a region ending on a
      // page boundary would include the failed page as well: after two pages, 8191 bytes end
      // inside the second.
      if (!fSuccess) {
        // Undo this call's reservations, so the caller can give up cleanly.
        if (dwPageNum > first) FreeRegion(m_dwMemory + first * kPageSize, (dwPageNum - first) * kPageSize - 1);
        return 0;
      }
      std::memset(page, kFreshFill, kPageSize);
      ++committed;
    }
    ++m_lpbMemoryAllocationTable[dwPageNum];
  }
  if (lpfSuccess) *lpfSuccess = true;
  return committed;
}

DWORD qelCSmartMem::FreeRegion(LPVOID lpBegin, std::size_t uSize) { return ReleaseRegion(lpBegin, uSize, false); }

// Takes one reservation off each page of the region and decommits those that drop to zero. With
// fKeepEmptyPage the latest emptied page stays committed, so that freeing and allocating around
// one page does not call the system each time. At most one page is kept for the whole pool; if a
// call empties two, the second remains. The result counts only pages really decommitted.
DWORD qelCSmartMem::ReleaseRegion(LPVOID lpBegin, std::size_t uSize, bool fKeepEmptyPage) {
  auto begin = static_cast<BYTE*>(lpBegin);
  if (!RegionArgumentsValid(begin, uSize)) return 0;
  DWORD decommitted = 0;
  std::size_t first = static_cast<std::size_t>(begin - m_dwMemory) / kPageSize;
  std::size_t last = static_cast<std::size_t>(begin + uSize - m_dwMemory) / kPageSize;
  for (std::size_t dwPageNum = first; dwPageNum <= last; ++dwPageNum) {
    if (!qelMEM_CHECK(m_lpbMemoryAllocationTable [dwPageNum] != 0, qelMsgOutOfRange)) continue;
    if (m_lpbMemoryAllocationTable[dwPageNum] == 1 && !qelmem::kFastBlocks) {
      BYTE* page = m_dwMemory + dwPageNum * kPageSize;
      // This page is kept instead of the one kept before, which goes now.
      if (fKeepEmptyPage) std::swap(page, m_lpbEmptyPage);
      // Null here means that no page was kept before, so there is nothing to give back.
      if (page) {
        bool fSuccess = plat::VirtualDecommit(page, kPageSize);
        qelMEM_CHECK(fSuccess, qelMsgUnexpectedValue);
        if (fSuccess) ++decommitted;
      }
    }
    --m_lpbMemoryAllocationTable[dwPageNum];
  }
  return decommitted;
}

// Gives the reservation count of the page holding the address, and 0 past the end of the pool. The
// kept empty page also gives 0.
DWORD qelCSmartMem::IsRegionReserved(LPCVOID lpBegin) const {
  auto begin = static_cast<const BYTE*>(lpBegin);
  bool ok = qelMEM_CHECK(m_dwMemory != 0, qelMsgUnexpectedValue) &&
            qelMEM_CHECK_TEXT(begin >= m_dwMemory, "(LPBYTE) lpBegin >= (LPBYTE) m_dwMemory",
                              qelMsgInvalidParameter);
  if (!ok || begin >= m_dwMemory + m_dwMemorySize) return 0;
  return m_lpbMemoryAllocationTable[static_cast<std::size_t>(begin - m_dwMemory) / kPageSize];
}

// Looks only at pages that hold bytes of the range, hence the minus one, unlike the reservation,
// which also takes the page at the end address. Bad ranges, including one that wraps round the
// address space, answer false without raising a check.
bool qelCSmartMem::IsRangeReserved(LPCVOID lpBegin, std::size_t uSize) const {
  auto begin = static_cast<const BYTE*>(lpBegin);
  if (!m_dwMemory || uSize == 0 || begin < m_dwMemory || begin + uSize > m_dwMemory + m_dwMemorySize ||
      begin + uSize < begin)
    return false;
  std::size_t first = static_cast<std::size_t>(begin - m_dwMemory) / kPageSize;
  std::size_t last = static_cast<std::size_t>(begin + uSize - 1 - m_dwMemory) / kPageSize;
  for (std::size_t page = first; page <= last; ++page)
    if (!m_lpbMemoryAllocationTable[page]) return false;
  return true;
}

// Accepts only the start of a block already carved. Offsets are measured from the top: with two
// 16-byte blocks, top - 16 and top - 32 pass, while top - 8 and top itself do not.
bool qelCSmartMem::IsMemBlock(LPCVOID lpMemBlock) const {
  auto p = static_cast<const BYTE*>(lpMemBlock);
  if (!m_dwMemory || p < m_dwMemory) return false;
  std::size_t offset = static_cast<std::size_t>(p - m_dwMemory);
  std::size_t index = offset / m_dwPageReserve;
  if (index >= m_dwNumOfPages) return false;
  const CPageHeader* header = m_lplpPages[index];
  if (!header || header->m_dwNumOfBlocks < 1) return false;
  const BYTE* top = header->m_lpbMemTop;
  if (p >= top || p < top - static_cast<std::size_t>(header->m_dwNumOfBlocks) * header->m_dwBlockSize)
    return false;
  if (static_cast<std::size_t>(top - p) % header->m_dwBlockSize != 0) return false;
  return IsRegionReserved(p) != 0;
}

const qelCSmartMem::CPageHeader* qelCSmartMem::ClassHeader(DWORD dwClass) const {
  if (!m_dwMemory || dwClass >= m_dwNumOfPages) return nullptr;
  return m_lplpPages[dwClass];
}

// Returns null for a size outside the classes, a full class or a failed commit, so the caller
// needs another source of memory.
void* qelCSmartMem::AllocBlock(DWORD dwSize) {
  if (!m_dwMemory || dwSize <= m_dwMinBlockSize || dwSize > m_dwMaxBlockSize) return nullptr;
  // Rounds up to a class: with granularity 8 and minimum 0, sizes 17 to 24 give index 2 and 25
  // gives 3. Size 0 was turned away above, so the subtraction cannot wrap.
  DWORD index = (dwSize - 1) / m_dwPageGranularity - m_dwFirstPageNum;
  if (index >= m_dwNumOfPages) return nullptr;
  CPageHeader* header = m_lplpPages[index];
  // The class is set up at its first allocation. Its fresh page is filled with 0xDC, so the
  // counters need their explicit zeros.
  if (!header) {
    BYTE* region = m_dwMemory + static_cast<std::size_t>(index) * m_dwPageReserve;
    bool fSuccess = false;
    ReserveRegion(region, sizeof(CPageHeader), &fSuccess);
    if (!fSuccess) return nullptr;
    header = reinterpret_cast<CPageHeader*>(region);
    DWORD reserve = m_dwPageReserve - m_dwBlockOffset;
    header->m_lpbMemTop = region + reserve;
    header->m_dwBlockSize = (index + 1) * m_dwPageGranularity + m_dwMinBlockSize;
    header->m_lplpFreeBlocks = reinterpret_cast<DWORD*>(header + 1);
    header->m_dwNumOfFreeBlocks = 0;
    header->m_dwNumOfBlocks = 0;
    DWORD room = reserve - static_cast<DWORD>(sizeof(CPageHeader));
    // Sets aside a 4-byte stack slot per block, so the stack cannot run into the blocks even when
    // all are freed. With room 1000 and 16-byte blocks, 62 slots take 248 bytes; the other 752
    // hold 47 blocks.
    header->m_dwMaxNumOfBlocks = (room - 4 * (room / header->m_dwBlockSize)) / header->m_dwBlockSize;
    header->m_dwBlocksInUse = 0;
    m_lplpPages[index] = header;
  }

  // The block is reserved before it is taken, so a failed commit leaves the class unchanged.
  BYTE* block = nullptr;
  // The block freed last is reused first, and a new one is carved only when the stack is empty.
  // Stack entries are 32-bit offsets from m_dwMemory, not pointers.
  bool fromStack = header->m_dwNumOfFreeBlocks > 0;
  if (fromStack)
    block = m_dwMemory + header->m_lplpFreeBlocks[header->m_dwNumOfFreeBlocks - 1];
  else if (header->m_dwNumOfBlocks < header->m_dwMaxNumOfBlocks)
    block = header->m_lpbMemTop - static_cast<std::size_t>(header->m_dwNumOfBlocks + 1) * header->m_dwBlockSize;
  else
    return nullptr;
  bool fSuccess = false;
  ReserveRegion(block, header->m_dwBlockSize, &fSuccess);
  if (!fSuccess) return nullptr;
  if (fromStack) {
    DWORD* slot = &header->m_lplpFreeBlocks[--header->m_dwNumOfFreeBlocks];
    // The entry was read above, which matters because this release may take the slot's page away.
    if (IsFirstSlotOfPage(slot)) ReleaseRegion(slot, sizeof(DWORD), true);
  } else {
    ++header->m_dwNumOfBlocks;
  }
  ++header->m_dwBlocksInUse;
  return block;
}

// The order matters: the stack slot gets its page before it is written, and the block gives up its
// pages last.
void qelCSmartMem::FreeBlock(void* lpMemBlock) {
  bool ok = qelMEM_CHECK(m_dwMemory != 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(lpMemBlock != 0, qelMsgInvalidParameter) &&
            qelMEM_CHECK(IsMemBlock (lpMemBlock), qelMsgInvalidParameter);
  if (!ok) return;
  auto block = static_cast<BYTE*>(lpMemBlock);
  // The stretch an address falls in names its class: offset 0x1000000 with a reserve of 0x800000
  // is class 2.
  CPageHeader* header = m_lplpPages[static_cast<std::size_t>(block - m_dwMemory) / m_dwPageReserve];
  DWORD* slot = &header->m_lplpFreeBlocks[header->m_dwNumOfFreeBlocks];
  if (IsFirstSlotOfPage(slot)) {
    bool fSuccess = false;
    ReserveRegion(slot, sizeof(DWORD), &fSuccess);
    // Without room on the stack the block is left out of reuse rather than written to no memory.
    if (!fSuccess) return;
  }
  *slot = static_cast<DWORD>(block - m_dwMemory);
  ++header->m_dwNumOfFreeBlocks;
  --header->m_dwBlocksInUse;
  // The fill must come before the release, which may decommit the block's pages.
  std::memset(block, kFreedFill, header->m_dwBlockSize);
  ReleaseRegion(block, header->m_dwBlockSize, true);
}
