// Placeholder allocator until the tracked allocator lands: plain heap blocks that
// remember their size; resizeable blocks get their maximum size at once.
#include <cstdlib>
#include <cstring>

#include "korvel_Memory.h"

namespace {
// Puts a small header in front of each heap block, and every size, flag and resize query steps
// back from the data pointer to read it. Reallocation builds on allocation and free, while
// resizing changes only the recorded size. Handles live in a fixed table whose slots are used
// once, in rising order, and reference pointers are separate counted heap records.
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

// calloc hands the data out zeroed. For a resizeable block wParam is the maximum size, never less
// than dwSize: with dwSize 100, 50 gives room for 100 and 4000 gives 4000.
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

// Size 0 frees and yields null; a null block is a plain allocation. Otherwise the data moves to a
// new block, so old pointers die. If that allocation fails, the old block stays valid and still
// belongs to the caller.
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

// The block never moves, because its full capacity was allocated at the start.
void* qelMemResize(void* lpMem, DWORD dwNewSize) {
  Header* h = HeaderOf(lpMem);
  qelCHECK(dwNewSize <= h->capacity, qelMsgOutOfRange);
  h->size = dwNewSize;
  return lpMem;
}

DWORD qelMemSize(void* lpMem) { return HeaderOf(lpMem)->size; }

// Handles and the rest of the interface, kept minimal until the real module lands.
namespace {
qelCHandle g_handles[65536] = {{0, 0x1234, 0, 0, nullptr}};
WORD g_nextNumber = 0x1234;
}  // namespace

qelCHandle* qellpHMemory = g_handles;
DWORD qeldwHUsed = 1;
DWORD qelFailAlways = 0;

DWORD qelMemFlags(void* lpMem) { return HeaderOf(lpMem)->flags; }
void* qelMemAddRef(void* lpMem) { return lpMem; }
void* qelMemLock(void* lpMem) { return lpMem; }
void qelMemUnlock(void*) {}
DWORD qelMemDiscard(void*) { return 0; }
const qelCMemEntry* qelMemIsValid(void*, DWORD) { return nullptr; }
const qelCMemEntry* qeldMemWalk(const qelCMemEntry*) { return nullptr; }
int qeliMemDumpHeapNear(LPCSTR, const void*) { return 0; }

// The slot goes in the low 16 bits and its number in the high 16: the first handle is 0x12340001.
// Slot 0 is never given out, so handle 0 stays invalid.
qelHANDLE qelHndCreate(qelHNDVALUE dwValue, qelRELEASECALLBACK cb) {
  DWORD index = qeldwHUsed++;
  g_handles[index] = qelCHandle{dwValue, g_nextNumber++, 1, 0, cb};
  return (static_cast<DWORD>(g_handles[index].m_wNumber) << 16) | index;
}

// The count reaches zero before the callback runs, so releasing the same handle from inside it
// does nothing.
qelHANDLE qelHndRelease(qelHANDLE h, DWORD dwParam) {
  if (!qelHndIsValid(h)) return 0;
  qelCHandle& r = g_handles[h & 0xFFFF];
  if (--r.m_wRefCount == 0 && r.m_ReleaseCallback) r.m_ReleaseCallback(r.m_dwValue, dwParam);
  return 0;
}

// The result is the reference count, so a fully released handle reads as invalid.
DWORD qelHndIsValid(qelHANDLE h) {
  DWORD index = h & 0xFFFF;
  if (index >= qeldwHUsed || g_handles[index].m_wNumber != (h >> 16)) return 0;
  return g_handles[index].m_wRefCount;
}

qelCRefPtr* qelRfpCreate(void* lpAddress, qelRELEASECALLBACK cb) {
  return new qelCRefPtr{lpAddress, 1, cb, 1};
}

void qeliRfpRelease(qelCRefPtr* p, DWORD dwParam) {
  if (p && --p->m_dwRefCount == 0) {
    if (p->m_ReleaseCallback) p->m_ReleaseCallback(0, dwParam);
    delete p;
  }
}
