// The table's one iteration cursor, and the dump and memory count that walk with it.
#include <cstdio>
#include <cstring>
#include <string>

#include "hash_internal.h"

using namespace qelhash;

// Walks every live entry bucket by bucket, using a cursor stored in the table itself: numOff is
// the bucket and pCElem the entry last handed out. A table therefore supports one walk at a time,
// and the dump and the memory count each restart it, ending a walk the caller had under way.
// Entries deleted while current have zero flags and are unlinked when the walk moves past them or
// is reset.
void qelHashUIterReset(qelHashU* pHashU) {
  if (!pHashU) return;
  // A current element deleted during the iteration was left linked until now.
  if (pHashU->pCElem && !pHashU->pCElem->numFlags) ElemDel(pHashU, pHashU->pCElem, nullptr);
  pHashU->numOff = -1;
  pHashU->pCElem = nullptr;
}

int qelHashUIter(qelHashU* pHashU, const void** ppName, int* pnumLen, void** ppData,
                 DWORD* pnumBytes) {
  qelCHECK_BASE(pHashU, nullptr, qelMsgInvalidParameter);
  if (!pHashU) return 0;
  qelHashUElem* e = nullptr;
  // The successor is read before ElemDel, which clears pNext and gives the element back to the
  // pool.
  if (qelHashUElem* current = pHashU->pCElem) {
    e = current->pNext;
    if (!current->numFlags) ElemDel(pHashU, current, nullptr);
  }
  pHashU->pCElem = nullptr;
  for (;;) {
    while (e && !e->numFlags) {  // deleted elements met on the way
      qelHashUElem* next = e->pNext;
      ElemDel(pHashU, e, nullptr);
      e = next;
    }
    if (e) break;
    // numMax is the last bucket's index, so with 8 buckets the walk ends once numOff is 7 and that
    // chain is used up. The reset puts numOff back to -1, so the next call starts a new walk.
    if (pHashU->numOff >= static_cast<int>(pHashU->numMax)) {
      qelHashUIterReset(pHashU);
      return 0;
    }
    e = pHashU->ppList[++pHashU->numOff];
  }
  pHashU->pCElem = e;
  if (ppName) *ppName = KeyOf(e);
  if (pnumLen) *pnumLen = e->numLen;
  if (ppData) *ppData = ValueOf(e);
  if (pnumBytes) *pnumBytes = ValueLenOf(e);
  return 1;
}

namespace {

// A key or value for the dump: quoted when it is a short zero-terminated text.
std::string Describe(const void* p, DWORD len, bool owned) {
  char text[64];
  const char* prefix = owned ? "" : "&";
  if (len == 0) {
    std::snprintf(text, sizeof text, "%p", p);
    return text;
  }
  const char* s = static_cast<const char*>(p);
  // The first zero byte must also be the last byte: "abc" with length 4 is quoted, while length 3
  // without its zero prints as address and length.
  if (len < 20 && std::memchr(s, 0, len) == s + len - 1)
    return std::string(prefix) + "\"" + s + "\"";
  std::snprintf(text, sizeof text, "%s%p[%u]", prefix, p, static_cast<unsigned>(len));
  return text;
}

}  // namespace

int qelHashUDump(qelHashU* pHashU, qelHASHUDUMPCBK pCbkDump, std::uintptr_t numCbkArg) {
  if (!pHashU) return 0;
  if (!pCbkDump) pCbkDump = qelHashUDumpCbk;
  char line[256];
  std::snprintf(line, sizeof line, "HashU %p (Keys: %u, Fill: %u, Size: %u)",
                static_cast<void*>(pHashU), static_cast<unsigned>(pHashU->numKeys),
                static_cast<unsigned>(pHashU->numFill), static_cast<unsigned>(pHashU->numMax + 1));
  pCbkDump(line, numCbkArg);
  qelHashUIterReset(pHashU);
  const void* pName = nullptr;
  int numLen = 0;
  void* pData = nullptr;
  DWORD numBytes = 0;
  while (qelHashUIter(pHashU, &pName, &numLen, &pData, &numBytes)) {
    // qelHashUIter leaves pCElem on the entry it just returned, which gives access to the flags.
    const WORD flags = pHashU->pCElem->numFlags;
    std::string key = Describe(pName, static_cast<DWORD>(numLen), flags & qelHASHUKEYCOPY);
    std::string value = Describe(pData, numBytes, flags & qelHASHUVALCOPY);
    std::snprintf(line, sizeof line, "%6u: %24s => %-24s", static_cast<unsigned>(pHashU->numOff),
                  key.c_str(), value.c_str());
    pCbkDump(line, numCbkArg);
  }
  return 0;
}

int qelHashUDumpCbk(LPCSTR lpszLine, std::uintptr_t) {
  std::printf("%s\n", lpszLine ? lpszLine : "");
  return 1;
}

DWORD qelHashUMemUsed(qelHashU* pHashU) {
  if (!pHashU) return 0;
  const std::size_t count = static_cast<std::size_t>(pHashU->pUsedMax - pHashU->pUsedMin);
  std::size_t bytes = count * sizeof(qelHashUElem) + count * sizeof(qelHashUElem*) +
                      (static_cast<std::size_t>(pHashU->numMax) + 1) * sizeof(qelHashUElem*);
  qelHashUIterReset(pHashU);
  while (qelHashUIter(pHashU, nullptr, nullptr, nullptr, nullptr)) {
    const qelHashUElem* e = pHashU->pCElem;
    // Tiny and small keys lie inside pool elements, which the starting sum already covers; only
    // keys in blocks of their own add bytes.
    if ((e->numFlags & qelHASHUKEYCOPY) && !(e->numFlags & (qelHASHUKEYSMALL | qelHASHUKEYTINY)))
      bytes += e->numLen;
    if ((e->numFlags & qelHASHUVALCOPY) && !(e->numFlags & qelHASHUVALSMALL) && !TinyValueLen(e))
      bytes += e->numBytes;
  }
  return bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<DWORD>(bytes);
}
