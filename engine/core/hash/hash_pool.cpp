// The element pool and the buckets of the byte-key hash table: taking and giving
// back elements, doubling the pool and the bucket array, unlinking.
#include <cstring>

#include "hash_internal.h"
#include "korvel_Memory.h"

namespace qelhash {
namespace {

// Hands out and takes back fixed-size elements through a stack of free pointers, and keeps the
// bucket chains they hang in. An element serves either as a table entry or as the buffer for one
// small key or value. ElemAlloc doubles the pool when the stack is empty and the buckets when keys
// outnumber the mask; ElemDel unlinks an entry and returns it through ElemFree. Because growth
// moves the pool, a raw element pointer held across ElemAlloc must be passed in its follow list.
void* NewBlock(std::size_t bytes) {
  if (bytes > 0xFFFFFFF0u) return nullptr;
  return qelMemAlloc(static_cast<DWORD>(bytes), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
}

// Doubles the element array and the free stack. The array moves, so every
// pointer into it moves by the same distance: bucket heads, links, small-buffer
// keys and values, the iteration cursor and the caller's own pointers.
bool GrowPool(qelHashU* pHashU, std::initializer_list<qelHashUElem**> follow) {
  const std::size_t count = static_cast<std::size_t>(pHashU->pUsedMax - pHashU->pUsedMin);
  const std::size_t newCount = count * 2;
  auto* elements = static_cast<qelHashUElem*>(NewBlock(newCount * sizeof(qelHashUElem)));
  auto* stack = static_cast<qelHashUElem**>(NewBlock(newCount * sizeof(qelHashUElem*)));
  // Both blocks must exist before the table is touched, so a failure leaves the old pool in use
  // and unchanged.
  if (!elements || !stack) {
    qelMemFree(elements);
    qelMemFree(stack);
    return false;
  }
  std::memcpy(static_cast<void*>(elements), pHashU->pUsedMin, count * sizeof(qelHashUElem));
  std::memset(static_cast<void*>(elements + count), 0, count * sizeof(qelHashUElem));

  qelHashUElem* const oldMin = pHashU->pUsedMin;
  qelHashUElem** const oldStack = pHashU->ppFreeMin;
  // Turns an old pointer into its index and applies that to the new array: old element 3 becomes
  // elements + 3, and null stays null.
  auto shift = [&](const void* p) -> qelHashUElem* {
    return p ? elements + (static_cast<const qelHashUElem*>(p) - oldMin) : nullptr;
  };
  pHashU->pUsedMin = elements;
  pHashU->pUsedMax = elements + newCount;

  for (DWORD numIndex = 0; numIndex <= pHashU->numMax; ++numIndex) {
    if (!pHashU->ppList[numIndex]) continue;
    pHashU->ppList[numIndex] = shift(pHashU->ppList[numIndex]);
    qelASSERT((char*)pHashU->ppList [numIndex] >= (char*)pHashU->pUsedMin && (char*)pHashU->ppList [numIndex] < (char*)pHashU->pUsedMax);
    // Each link is shifted before the loop follows it, so the walk stays inside the new array.
    for (qelHashUElem* pElem = pHashU->ppList[numIndex]; pElem; pElem = pElem->pNext) {
      if (pElem->pNext) {
        pElem->pNext = shift(pElem->pNext);
        qelASSERT((char*)pElem->pNext >= (char*)pHashU->pUsedMin && (char*)pElem->pNext < (char*)pHashU->pUsedMax);
      }
      // Only small keys and values are reached by a pointer into the pool. Tiny ones sit inside
      // the element and moved with the memcpy; blocks of their own and references did not move.
      if (pElem->numFlags & qelHASHUKEYSMALL) pElem->pName = shift(pElem->pName);
      if (pElem->numFlags & qelHASHUVALSMALL) pElem->pData = shift(pElem->pData);
    }
  }
  // These elements are taken but not yet linked into a chain, or are held in a caller's local, so
  // the bucket walk cannot correct those pointers.
  for (qelHashUElem** p : follow)
    if (p && *p) *p = shift(*p);
  pHashU->pCElem = shift(pHashU->pCElem);
  qelMemFree(oldMin);
  qelMemFree(oldStack);

  // The stack is empty whenever the pool grows; the new elements fill it, the last on top.
  pHashU->ppFreeMin = stack;
  pHashU->ppFreeMax = stack + newCount - 1;
  pHashU->ppFree = stack;
  // Growing from 8 to 16 pushes elements 8 to 15 only, since the first 8 are all in use. The stack
  // has 16 slots, enough for every element to come back.
  for (std::size_t i = count; i < newCount; ++i) *pHashU->ppFree++ = elements + i;
  return true;
}

// Doubles the bucket array and splits each old chain in place: an element whose
// wider index differs moves to the head of its new bucket.
void GrowBuckets(qelHashU* pHashU) {
  const std::size_t oldCount = static_cast<std::size_t>(pHashU->numMax) + 1;
  if (oldCount > 0x40000000u) return;
  auto* list = static_cast<qelHashUElem**>(NewBlock(oldCount * 2 * sizeof(qelHashUElem*)));
  if (!list) return;  // longer chains, but every key stays reachable
  std::memcpy(list, pHashU->ppList, oldCount * sizeof(qelHashUElem*));
  std::memset(list + oldCount, 0, oldCount * sizeof(qelHashUElem*));
  qelMemFree(pHashU->ppList);
  pHashU->ppList = list;

  // One more hash bit counts, so an entry stays in bucket i or moves to i + oldCount. Going from
  // mask 7 to 15, hash 27 moves from bucket 3 to 11, while hash 19 stays in 3.
  const DWORD newMask = pHashU->numMax * 2 + 1;
  for (DWORD i = 0; i < oldCount; ++i) {
    const bool had = list[i] != nullptr;
    qelHashUElem* prev = nullptr;
    for (qelHashUElem* e = list[i]; e;) {
      qelHashUElem* next = e->pNext;
      const DWORD index = e->numHash & newMask;
      if (index != i) {
        if (prev) prev->pNext = next;
        else list[i] = next;
        // numFill counts the buckets that hold a chain, so it is tested before the entry is linked
        // in.
        if (!list[index]) ++pHashU->numFill;
        e->pNext = list[index];
        list[index] = e;
      } else {
        prev = e;
      }
      e = next;
    }
    if (had && !list[i]) --pHashU->numFill;
  }
  pHashU->numMax = newMask;
}

// Folds only A to Z. The folding must agree with qelHashUCalc and KeyCheck, or keys equal here
// would be given different hashes and never be compared.
bool BytesEqual(const void* a, const void* b, int len, bool noCase) {
  if (!noCase) return std::memcmp(a, b, static_cast<std::size_t>(len)) == 0;
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (int i = 0; i < len; ++i) {
    unsigned char cx = x[i] >= 'A' && x[i] <= 'Z' ? x[i] + 32 : x[i];
    unsigned char cy = y[i] >= 'A' && y[i] <= 'Z' ? y[i] + 32 : y[i];
    if (cx != cy) return false;
  }
  return true;
}

}  // namespace

qelHashUElem* ElemAlloc(qelHashU* pHashU, std::initializer_list<qelHashUElem**> follow) {
  qelASSERT(! pHashU->blnDontFree);
  if (pHashU->blnDontFree) return nullptr;
  // ppFree points one past the top entry, so equality with ppFreeMin means that no element is
  // free.
  if (pHashU->ppFree == pHashU->ppFreeMin && !GrowPool(pHashU, follow)) return nullptr;
  // With 8 buckets this fires once 8 keys are stored. Callers must work out a bucket index after
  // this call, not before, because numMax may change.
  if (pHashU->numMax < pHashU->numKeys) GrowBuckets(pHashU);
  qelHashUElem* e = *--pHashU->ppFree;
  std::memset(static_cast<void*>(e), 0, sizeof *e);
  return e;
}

void ElemFree(qelHashU* pHashU, qelHashUElem* pElem) {
  if (pHashU->blnDontFree || !pElem) return;
  qelASSERT(pHashU->ppFree <= pHashU->ppFreeMax);
  if (pHashU->ppFree > pHashU->ppFreeMax) return;  // never past the stack's end
  *pHashU->ppFree++ = pElem;
}

// Expects the key and value to be released already and numHash to be intact, as it selects the
// bucket. Without a predecessor the chain is searched from its head. numKeys is left alone,
// because qelHashUDelete has already lowered it.
void ElemDel(qelHashU* pHashU, qelHashUElem* pElem, qelHashUElem* pPrevElem) {
  const DWORD index = pElem->numHash & pHashU->numMax;
  if (pPrevElem) {
    qelASSERT((pElem->numHash & pHashU->numMax) == (pPrevElem->numHash & pHashU->numMax));
    pPrevElem->pNext = pElem->pNext;
  } else {
    qelHashUElem** link = &pHashU->ppList[index];
    while (*link && *link != pElem) link = &(*link)->pNext;
    if (!*link) return;  // not linked: nothing to take out
    *link = pElem->pNext;
  }
  if (!pHashU->ppList[index]) --pHashU->numFill;
  pElem->numHash = 0;
  pElem->pNext = nullptr;
  ElemFree(pHashU, pElem);
}

qelHashUElem* ElemFind(const qelHashU* pHashU, DWORD numHash, const void* pName, int numLen,
                       qelHashUElem** ppPrevElem) {
  qelHashUElem* prev = nullptr;
  // Taken once a first candidate has not matched: similar keys often share numHash.
  bool blnChecked = false;
  DWORD numCheck = 0;
  for (qelHashUElem* e = pHashU->ppList[numHash & pHashU->numMax]; e; prev = e, e = e->pNext) {
    // A deleted entry that the iteration still holds stays in the chain with zero flags, and must
    // not be found.
    if (!(e->numFlags & qelHASHUINUSE) || e->numHash != numHash || e->numLen != numLen) continue;
    if (blnChecked && e->numCheck != numCheck) continue;
    const void* key = KeyOf(e);
    // Lengths are equal here, so two empty keys match without reading a byte, even when pName is
    // null.
    if (key == pName || numLen == 0 || BytesEqual(key, pName, numLen, pHashU->blnNoCase != 0)) {
      if (ppPrevElem) *ppPrevElem = prev;
      return e;
    }
    // The check value is computed at most once per search, and only after a real mismatch; later
    // candidates with another check value are skipped without comparing bytes.
    if (!blnChecked) {
      numCheck = KeyCheck(pName, numLen, pHashU->blnNoCase != 0);
      blnChecked = true;
    }
  }
  return nullptr;
}

DWORD KeyCheck(const void* pName, int numLen, bool blnNoCase) {
  const auto* b = static_cast<const BYTE*>(pName);
  DWORD h = 2166136261u;
  for (int i = 0; i < numLen; ++i) {
    DWORD c = b[i];
    if (blnNoCase && c >= 'A' && c <= 'Z') c += 32;
    h = (h ^ c) * 16777619u;
  }
  return h;
}

void ReleaseValue(qelHashU* pHashU, qelHashUElem* pElem) {
  // The killer runs first, while the value can still be read, and it is called for referenced
  // values as well as copied ones.
  pHashU->pKiller(ValueOf(pElem), pHashU->pKillerArg);
  if (pElem->numFlags & qelHASHUVALSMALL) ElemFree(pHashU, static_cast<qelHashUElem*>(pElem->pData));
  else if ((pElem->numFlags & qelHASHUVALCOPY) && !TinyValueLen(pElem)) qelMemFree(pElem->pData);
  // The in-use and key bits stay, so qelHashUSet can put a new value into the same entry.
  pElem->numFlags &= static_cast<WORD>(~(qelHASHUVALCOPY | qelHASHUVALSMALL | qelHASHUVALTINY));
  pElem->numBytes = 0;
  pElem->pData = nullptr;
}

void ReleaseKey(qelHashU* pHashU, qelHashUElem* pElem) {
  if (pElem->numFlags & qelHASHUKEYSMALL)
    ElemFree(pHashU, static_cast<qelHashUElem*>(const_cast<void*>(pElem->pName)));
  else if ((pElem->numFlags & qelHASHUKEYCOPY) && !(pElem->numFlags & qelHASHUKEYTINY))
    qelMemFree(const_cast<void*>(pElem->pName));
  pElem->numFlags &= static_cast<WORD>(~(qelHASHUKEYCOPY | qelHASHUKEYSMALL | qelHASHUKEYTINY));
  pElem->pName = nullptr;
  pElem->numLen = 0;
}

}  // namespace qelhash
