// Placeholder allocator until the tracked allocator lands: plain heap blocks that
// remember their size; resizeable blocks get their maximum size at once.
#include <cstdlib>
#include <cstring>

#include "korvel_Memory.h"

namespace {
struct Header {
  DWORD size;
  DWORD capacity;
  DWORD flags;
  DWORD pad;
};
Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }
}  // namespace

qelsidqelMem qelsidqelMem::Create(qelSID where) {
  qelsidqelMem m;
  m.m_idWhere = where;
  return m;
}

void* qelsidqelMem::qelsidqelMemAlloc(DWORD dwSize, DWORD dwFlags, DWORD wParam, DWORD) const {
  DWORD type = dwFlags == qelMEMDEFAULT ? qelMEMFIXED : (dwFlags & qelMEMTYPE);
  DWORD capacity = dwSize;
  if (type == qelMEMRESIZEABLE && wParam != 0)
    capacity = wParam == qelMEMDEFAULT ? 0xFFFF8u : (wParam > dwSize ? wParam : dwSize);
  auto* h = static_cast<Header*>(std::calloc(1, sizeof(Header) + capacity + 1));
  if (!h) return nullptr;
  h->size = dwSize;
  h->capacity = capacity;
  h->flags = type;
  return h + 1;
}

void* qelsidqelMem::qelsidqelMemReAlloc(void* lpMem, DWORD dwSize, DWORD dwFlags, DWORD wParam,
                                        DWORD lParam) const {
  if (!dwSize) return qelMemFree(lpMem);
  if (!lpMem) return qelsidqelMemAlloc(dwSize, dwFlags, wParam, lParam);
  void* p = qelsidqelMemAlloc(dwSize, dwFlags == qelMEMDEFAULT ? HeaderOf(lpMem)->flags : dwFlags,
                              wParam, lParam);
  if (!p) return nullptr;
  DWORD old = HeaderOf(lpMem)->size;
  std::memcpy(p, lpMem, old < dwSize ? old : dwSize);
  qelMemFree(lpMem);
  return p;
}

void* qelMemFree(void* lpMem) {
  if (lpMem) std::free(HeaderOf(lpMem));
  return nullptr;
}

void* qelMemResize(void* lpMem, DWORD dwNewSize) {
  Header* h = HeaderOf(lpMem);
  qelCHECK(dwNewSize <= h->capacity, qelMsgOutOfRange);
  h->size = dwNewSize;
  return lpMem;
}

DWORD qelMemSize(void* lpMem) { return HeaderOf(lpMem)->size; }
