// Page pool: fixed-size blocks in size classes, carved from address space that is
// reserved up front and committed page by page as blocks come into use.
#pragma once
#include <cstddef>

#include "korvel_Base.h"

class QEL_API qelCSmartMem {
 public:
  // The record at the bottom of a size class's region. The free stack above it
  // holds 32-bit offsets of freed blocks from the pool's base.
  struct CPageHeader {
    BYTE* m_lpbMemTop;  // blocks are carved downwards from here
    DWORD m_dwBlockSize;
    DWORD* m_lplpFreeBlocks;
    DWORD m_dwNumOfFreeBlocks;
    DWORD m_dwNumOfBlocks;     // blocks ever carved
    DWORD m_dwMaxNumOfBlocks;  // capacity
    DWORD m_dwBlocksInUse;
  };

  // Builds the pool. dwBlockOffset places every block that many bytes below an
  // aligned slot end (4 lets a block that starts with a 4-byte word hand out
  // 8-aligned data after it); 0 keeps blocks aligned to the granularity.
  void Construct(DWORD dwMinBlockSize, DWORD dwMaxBlockSize, DWORD dwPageGranularity,
                 DWORD dwPageReserve, DWORD dwBlockOffset = 0);
  // Releases the whole region and the tables; logs a warning for each class that
  // still has blocks in use.
  void Destroy();
  bool IsBuilt() const { return m_dwMemory != nullptr; }

  // Page reservations: counted per 4096-byte page over [lpBegin, lpBegin + uSize].
  // A page is committed (and filled with 0xDC) at its first reservation and
  // decommitted at its last release. The results count pages committed or decommitted;
  // lpfSuccess (when given) tells whether every commit succeeded.
  DWORD ReserveRegion(LPVOID lpBegin, std::size_t uSize, bool* lpfSuccess = nullptr);
  DWORD FreeRegion(LPVOID lpBegin, std::size_t uSize);
  DWORD IsRegionReserved(LPCVOID lpBegin) const;
  // Whether [lpBegin, lpBegin + uSize) lies in the region on reserved pages only.
  bool IsRangeReserved(LPCVOID lpBegin, std::size_t uSize) const;
  bool IsMemBlock(LPCVOID lpMemBlock) const;
  bool Contains(LPCVOID lpAddress) const;

  // One block of dwSize bytes (min < dwSize <= max), or null when the size is
  // outside the pool or its class is full. Freed blocks are reused last first.
  void* AllocBlock(DWORD dwSize);
  // Gives a block back: it is filled with 0xCD and its pages' reservations drop (one
  // page that no reservation holds stays committed for the next block).
  void FreeBlock(void* lpMemBlock);

  // The header of class index dwClass, or null when the class was never used.
  const CPageHeader* ClassHeader(DWORD dwClass) const;

 private:
  // The checks both reservation calls make of their range: a built pool and a
  // non-empty range inside it.
  bool RegionArgumentsValid(BYTE* begin, std::size_t uSize) const;
  // FreeRegion for the pool's own blocks and free stack: the first page whose last
  // reservation goes stays committed as the pool's one empty page, so that a block
  // allocated and freed in a loop costs no commit and decommit each time.
  DWORD ReleaseRegion(LPVOID lpBegin, std::size_t uSize, bool fKeepEmptyPage);

 public:

  DWORD m_dwMinBlockSize;
  DWORD m_dwMaxBlockSize;
  DWORD m_dwPageGranularity;
  DWORD m_dwPageReserve;
  BYTE* m_dwMemory;
  std::size_t m_dwMemorySize;
  // Reservations per page. 16 bits wide: a page of the smallest classes holds
  // more than 255 blocks, and each live block holds a reservation of its page.
  WORD* m_lpbMemoryAllocationTable;
  CPageHeader** m_lplpPages;
  DWORD m_dwNumOfPages;
  DWORD m_dwFirstPageNum;
  DWORD m_dwBlockOffset;
  // The one committed page without reservations, or null.
  BYTE* m_lpbEmptyPage = nullptr;
};
