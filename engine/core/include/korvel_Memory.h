// Tracked memory: framed blocks with source ids, handles and reference pointers.
#pragma once
#include <cstdint>

#include "korvel_Diag.h"

constexpr DWORD qelMEMDEFAULT = 0xFFFFFFFFu;
constexpr DWORD qeldMEMFINDENTRY = 1;
constexpr DWORD qelMEMTYPE = 0xF0;
constexpr DWORD qelMEMFIXED = 0x10;
constexpr DWORD qelMEMRESIZEABLE = 0x20;
constexpr DWORD qelMEMDISCARDABLE = 0x30;
constexpr DWORD qelMEMREADONLY = 0x40;

// Bits of a block's flags kept by the allocator beside the type.
constexpr DWORD qeliMEMARENA = 0x07;       // index of the arena that holds the block
constexpr DWORD qeliMEMPOOLENTRY = 0x08;   // the entry record lies in the entry pool
constexpr DWORD qeliMEMDISCARDED = 0x100;  // a discardable block's data is discarded

// The two caller words of a block. Pointer-wide, so that a discardable block's
// wParam can carry its reload callback on this 64-bit build; qelMEMDEFAULT
// (and an all-ones value) still asks for the default.
using qelMEMPARAM = std::uintptr_t;
// Called by qelMemLock when a discarded block is brought back: (data pointer, lParam).
using qelRELOADCALLBACK = void (*)(void* lpMem, qelMEMPARAM lParam);

#if defined(QEL_DIAGNOSTIC)
// The allocator carries the source id of the allocating line.
class QEL_API qelsidqelMem {
 public:
  qelsidqelMem() = default;
  static qelsidqelMem Create(qelSID where);
  void* qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam) const;
  void* qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                            qelMEMPARAM lParam) const;
  qelSID m_idWhere;
};
#else
// The release allocator: no source id, no guard word, no list of live blocks.
// A request that no arena can serve (or of an unknown type) gives null.
QEL_API void* qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam, qelMEMPARAM lParam);
QEL_API void* qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, qelMEMPARAM wParam,
                                  qelMEMPARAM lParam);
#endif

// The record of one block. The 4 bytes before the data pointer hold a 32-bit
// reference that leads back here; m_lpMem is the block start (data pointer - 4).
// The diagnostic flavour adds the allocating line and the links of the list of
// live blocks; the release flavour keeps neither.
struct qelCMemEntry {
  void* m_lpMem;
  DWORD m_dwSize;
  qelMEMPARAM m_wParam;
  qelMEMPARAM m_lParam;
  WORD m_wFlags;
  WORD m_wPagesMax;
  WORD m_wRefCount;
  WORD m_wLockCount;
  DWORD m_dwReserved1;
  DWORD m_dwReserved2;
#if defined(QEL_DIAGNOSTIC)
  qelSID m_idWhere;
  qelCMemEntry* m_lpNext;
  qelCMemEntry* m_lpPrevious;
#endif
};

using qelHANDLE = DWORD;
// Handle values are pointer-wide on this 64-bit build, so a handle can stand for an address.
using qelHNDVALUE = std::uintptr_t;
using qelRELEASECALLBACK = DWORD (*)(qelHNDVALUE dwValue, DWORD dwParam);

struct qelCHandle {
  qelHNDVALUE m_dwValue;
  WORD m_wNumber;
  WORD m_wRefCount;
  int m_fLocked;
  qelRELEASECALLBACK m_ReleaseCallback;
};

struct qelCRefPtr {
  void* m_lpAddress;
  DWORD m_dwRefCount;
  qelRELEASECALLBACK m_ReleaseCallback;
  DWORD m_dwReserved;
};

extern QEL_API qelCHandle* qellpHMemory;
extern QEL_API DWORD qeldwHUsed;
#if defined(QEL_DIAGNOSTIC)
extern QEL_API DWORD qelFailAlways;
#endif

// Frees (or drops one reference to) a block; always returns null.
QEL_API void* qelMemFree(void* lpMem);
QEL_API void* qelMemResize(void* lpMem, DWORD dwNewSize);
QEL_API DWORD qelMemSize(void* lpMem);
QEL_API DWORD qelMemFlags(void* lpMem);
QEL_API void* qelMemAddRef(void* lpMem);
QEL_API void* qelMemLock(void* lpMem);
QEL_API void qelMemUnlock(void* lpMem);
QEL_API DWORD qelMemDiscard(void* lpMem);
QEL_API const qelCMemEntry* qelMemIsValid(void* lpMem, DWORD dwFlag);
#if defined(QEL_DIAGNOSTIC)
QEL_API const qelCMemEntry* qeldMemWalk(const qelCMemEntry* lpPrevious);
#endif
// The blocks around an address, logged; the release flavour has no list to search
// and returns 0.
QEL_API int qeliMemDumpHeapNear(LPCSTR lpszMessage, const void* lpAddress);

// Handles: (number << 16) | index into qellpHMemory.
QEL_API qelHANDLE qelHndCreate(qelHNDVALUE dwValue, qelRELEASECALLBACK ReleaseCallback);
QEL_API qelHANDLE qelHndRelease(qelHANDLE hHandle, DWORD dwParam);  // always 0
QEL_API DWORD qelHndIsValid(qelHANDLE hHandle);                   // reference count or 0

QEL_API qelCRefPtr* qelRfpCreate(void* lpAddress, qelRELEASECALLBACK ReleaseCallback);
QEL_API void qeliRfpRelease(qelCRefPtr* rpPointer, DWORD dwParam);

// Allocation from the calling line: qelMemAlloc(size, flags, wParam, lParam),
// qelMemReAlloc(block, size, flags, wParam, lParam).
#if defined(QEL_DIAGNOSTIC)
#define qelMemAlloc(...) qelsidqelMem::Create(qelHERE('M')).qelsidqelMemAlloc(__VA_ARGS__)
#define qelMemReAlloc(...) qelsidqelMem::Create(qelHERE('M')).qelsidqelMemReAlloc(__VA_ARGS__)
#else
#define qelMemAlloc(...) qelsidqelMemAlloc(__VA_ARGS__)
#define qelMemReAlloc(...) qelsidqelMemReAlloc(__VA_ARGS__)
#endif
