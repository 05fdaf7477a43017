// Tracked memory: framed blocks with source ids, handles and reference pointers.
#pragma once
#include "korvel_Diag.h"

constexpr DWORD qelMEMDEFAULT = 0xFFFFFFFFu;
constexpr DWORD qeldMEMFINDENTRY = 1;
constexpr DWORD qelMEMTYPE = 0xF0;
constexpr DWORD qelMEMFIXED = 0x10;
constexpr DWORD qelMEMRESIZEABLE = 0x20;
constexpr DWORD qelMEMDISCARDABLE = 0x30;
constexpr DWORD qelMEMREADONLY = 0x40;

// The allocator carries the source id of the allocating line.
class QEL_API qelsidqelMem {
 public:
  qelsidqelMem() = default;
  static qelsidqelMem Create(qelSID where);
  void* qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, DWORD wParam, DWORD lParam) const;
  void* qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, DWORD wParam, DWORD lParam) const;
  qelSID m_idWhere;
};

// Frees (or drops one reference to) a block; always returns null.
QEL_API void* qelMemFree(void* lpMem);
QEL_API void* qelMemResize(void* lpMem, DWORD dwNewSize);
QEL_API DWORD qelMemSize(void* lpMem);

// Allocation from the calling line: qelMemAlloc(size, flags, wParam, lParam).
#define qelMemAlloc(...) qelsidqelMem::Create(qelHERE('M')).qelsidqelMemAlloc(__VA_ARGS__)
#define qelMemReAlloc(...) qelsidqelMem::Create(qelHERE('M')).qelsidqelMemReAlloc(__VA_ARGS__)
