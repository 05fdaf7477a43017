// The byte-key hash table: hashing, creation, storing, lookup, deletion and
// destruction.
#include <climits>
#include <cstring>

#include "hash_internal.h"
#include "korvel_Memory.h"

using namespace qelhash;

namespace {

// Maps byte keys to values, each kept inside the entry, in a spare pool element, in a block of its
// own, or as a reference to the caller's memory. Storing and lookup both hash the key with
// qelHashUCalc and search one chain with ElemFind, so they must use the same case setting. Storing
// gathers all the memory it needs before it changes an entry, and deletion releases value and key
// before unlinking. Pool growth during a store can move keys and values held in the pool, so
// pointers to them last only until then.
constexpr int kMaxKeyLen = 64 * 1024;  // key lengths are kept in 16 bits
constexpr DWORD kMaxStartSize = 1u << 22;  // a pool of 160 MB

// How a key or value is kept.
enum class Form { Tiny, Small, Own, Reference };

// Callers pass copy as "length above zero", so an empty key or value always ends up as a
// reference.
Form FormOf(bool copy, int len, int tinyMax) {
  if (!copy) return Form::Reference;
  if (len <= tinyMax) return Form::Tiny;
  if (len <= qelHASHUSMALL) return Form::Small;
  return Form::Own;
}

void* CopyBlock(const void* p, int len) {
  void* block = qelMemAlloc(static_cast<DWORD>(len), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  if (block) std::memcpy(block, p, static_cast<std::size_t>(len));
  return block;
}

// Lookups take lengths as they are; false for arguments no key can have.
bool LookupArgsOK(const qelHashU* pHashU, const void* pName, int numLen) {
  qelCHECK_BASE(pHashU, nullptr, qelMsgInvalidParameter);
  qelASSERT(pName || ! numLen);
  qelASSERT(numLen >= 0);
  // A negative length is refused here although qelHashUSet accepts one: a key stored by reference
  // with -5 is looked up with 5.
  return pHashU && (pName || !numLen) && numLen >= 0 && numLen < kMaxKeyLen;
}

qelHashUElem* Lookup(qelHashU* pHashU, const void* pName, int numLen, qelHashUElem** ppPrev) {
  if (!LookupArgsOK(pHashU, pName, numLen)) return nullptr;
  return ElemFind(pHashU, qelHashUCalc(pName, numLen, pHashU->blnNoCase), pName, numLen, ppPrev);
}

}  // namespace

// Stands in for a missing killer, so ReleaseValue can call pKiller without testing it.
void qelValDontCare(void*, void*) {}

// Starts from the length and multiplies by 33 for each byte taken. Without case "AB" gives 2, then
// 2 * 33 + 97 = 163, then 163 * 33 + 98 = 5477. Bytes are read as signed, so those above 127 add a
// negative number.
DWORD qelHashUCalc(const void* pName, int numLen, int blnNoCase) {
  qelASSERT(numLen < 64*1024);
  if (numLen < 0 || !pName) numLen = 0;
  const auto* b = static_cast<const signed char*>(pName);
  DWORD h = static_cast<DWORD>(numLen);
  auto take = [&](int i) {
    int c = b[i];
    if (blnNoCase && c >= 'A' && c <= 'Z') c += 32;
    h = h * 33 + static_cast<DWORD>(c);
  };
  if (numLen <= 18) {
    for (int i = 0; i < numLen; ++i) take(i);
  } else {
    // Long keys are sampled at 18 bytes: length 20 takes bytes 0 to 5, 7 to 12 and 14 to 19. Keys
    // that differ only at byte 6 or 13 share a hash, and ElemFind has to tell them apart.
    for (int i = 0; i < 6; ++i) take(i);
    for (int i = numLen / 2 - 3; i < numLen / 2 + 3; ++i) take(i);
    for (int i = numLen - 6; i < numLen; ++i) take(i);
  }
  return h;
}

qelHashU* qelHashUCreate(DWORD numStartSize, int blnNoCase, qelHASHUKILLER pKiller,
                         void* pKillerArg) {
  qelCHECK_BASE(pKiller, nullptr, qelMsgInvalidParameter);
  if (!pKiller) pKiller = qelValDontCare;
  qelCHECK_BASE(numStartSize <= kMaxStartSize, nullptr, qelMsgOutOfRange);
  if (numStartSize > kMaxStartSize) numStartSize = kMaxStartSize;
  // The count is a power of two because count - 1 serves as the bucket mask: a start size of 100
  // gives 128 buckets and mask 127.
  DWORD count = 8;
  while (count < numStartSize) count <<= 1;

  auto* pHashU = static_cast<qelHashU*>(
      qelMemAlloc(static_cast<DWORD>(sizeof(qelHashU)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  auto* list = static_cast<qelHashUElem**>(qelMemAlloc(
      static_cast<DWORD>(count * sizeof(qelHashUElem*)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  auto* elements = static_cast<qelHashUElem*>(qelMemAlloc(
      static_cast<DWORD>(count * sizeof(qelHashUElem)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  auto* stack = static_cast<qelHashUElem**>(qelMemAlloc(
      static_cast<DWORD>(count * sizeof(qelHashUElem*)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
  if (!pHashU || !list || !elements || !stack) {
    qelMemFree(pHashU);
    qelMemFree(list);
    qelMemFree(elements);
    qelMemFree(stack);
    return nullptr;
  }
  std::memset(list, 0, count * sizeof(qelHashUElem*));
  std::memset(static_cast<void*>(elements), 0, count * sizeof(qelHashUElem));
  for (DWORD i = 0; i < count; ++i) stack[i] = elements + i;  // the last element on top

  *pHashU = qelHashU{};
  pHashU->ppList = list;
  pHashU->numMax = count - 1;
  pHashU->pKiller = pKiller;
  pHashU->pKillerArg = pKillerArg;
  pHashU->blnNoCase = blnNoCase ? 1 : 0;
  pHashU->numOff = -1;
  pHashU->pUsedMin = elements;
  pHashU->pUsedMax = elements + count;
  pHashU->ppFreeMin = stack;
  pHashU->ppFreeMax = stack + count - 1;
  // One past the last slot means a full stack, with every element free.
  pHashU->ppFree = stack + count;
  return pHashU;
}

// The sign of each length picks the storage: positive copies the bytes, negative or zero keeps the
// caller's pointer. Returns the stored value's address, or null when the arguments are refused or
// memory runs out.
void* qelHashUSet(qelHashU* pHashU, const void* pName, int numLen, const void* pData,
                  int numBytes) {
  qelCHECK_BASE(pHashU, nullptr, qelMsgInvalidParameter);
  qelASSERT(pName || ! numLen);
  qelASSERT(pData || ! numBytes);
  if (!pHashU || (!pName && numLen) || (!pData && numBytes)) return nullptr;
  // INT_MIN has no positive counterpart, so negating it below would overflow.
  if (numLen == INT_MIN || numBytes == INT_MIN) return nullptr;

  const int keyLen = numLen < 0 ? -numLen : numLen;
  const int valLen = numBytes < 0 ? -numBytes : numBytes;
  const DWORD numHash = qelHashUCalc(pName, keyLen, pHashU->blnNoCase);
  if (keyLen >= kMaxKeyLen) return nullptr;  // its length would not fit the element
  const DWORD numCheck = KeyCheck(pName, keyLen, pHashU->blnNoCase != 0);
  const Form keyForm = FormOf(numLen > 0, keyLen, qelHASHUTINYKEY);
  const Form valForm = FormOf(numBytes > 0, valLen, qelHASHUTINYVALUE);

  // Short keys and values are copied aside first: taking pool elements may move
  // the pool, and the caller's bytes may lie in it.
  BYTE keyBytes[qelHASHUSMALL];
  BYTE valBytes[qelHASHUSMALL];
  if (keyForm == Form::Tiny || keyForm == Form::Small) std::memcpy(keyBytes, pName, static_cast<std::size_t>(keyLen));
  if (valForm == Form::Tiny || valForm == Form::Small) std::memcpy(valBytes, pData, static_cast<std::size_t>(valLen));

  qelHashUElem* pElem = ElemFind(pHashU, numHash, pName, keyLen, nullptr);
  qelHashUElem* keyBuf = nullptr;
  void* keyBlock = nullptr;
  qelHashUElem* newElem = nullptr;
  qelHashUElem* valBuf = nullptr;
  void* valBlock = nullptr;
  bool ok = true;
  if (!pElem) {
    if (keyForm == Form::Small) ok = (keyBuf = ElemAlloc(pHashU, {})) != nullptr;
    else if (keyForm == Form::Own) ok = (keyBlock = CopyBlock(pName, keyLen)) != nullptr;
    // Each ElemAlloc may move the pool, so the elements obtained so far are passed along to be
    // corrected. The value buffer comes last and passes all three.
    if (ok) ok = (newElem = ElemAlloc(pHashU, {&keyBuf})) != nullptr;
  }
  if (ok) {
    if (valForm == Form::Small) ok = (valBuf = ElemAlloc(pHashU, {&keyBuf, &newElem, &pElem})) != nullptr;
    else if (valForm == Form::Own) ok = (valBlock = CopyBlock(pData, valLen)) != nullptr;
  }
  // Nothing is linked yet, so the table's entries are as before. valBlock is missing here because
  // it is the last thing allocated: if anything failed, it is null.
  if (!ok) {
    ElemFree(pHashU, valBuf);
    ElemFree(pHashU, newElem);
    ElemFree(pHashU, keyBuf);
    qelMemFree(keyBlock);
    return nullptr;
  }

  // The new value has been copied by now, so a failed allocation keeps the old value, and the
  // bytes to copy may come from the value being replaced.
  if (pElem) {
    // The key stays as stored; only the value is replaced.
    ReleaseValue(pHashU, pElem);
  } else {
    pElem = newElem;
    pElem->numHash = numHash;
    pElem->numCheck = numCheck;
    pElem->numLen = static_cast<WORD>(keyLen);
    pElem->numFlags = qelHASHUINUSE;
    switch (keyForm) {
      case Form::Tiny:
        pElem->numFlags |= qelHASHUKEYCOPY | qelHASHUKEYTINY;
        std::memcpy(pElem->abName, keyBytes, static_cast<std::size_t>(keyLen));
        break;
      case Form::Small:
        pElem->numFlags |= qelHASHUKEYCOPY | qelHASHUKEYSMALL;
        std::memcpy(static_cast<void*>(keyBuf), keyBytes, static_cast<std::size_t>(keyLen));
        pElem->pName = keyBuf;
        break;
      case Form::Own:
        pElem->numFlags |= qelHASHUKEYCOPY;
        pElem->pName = keyBlock;
        break;
      case Form::Reference:
        pElem->pName = pName;
        break;
    }
    // Computed only now, since ElemAlloc may have widened the mask.
    const DWORD index = numHash & pHashU->numMax;
    if (!pHashU->ppList[index]) ++pHashU->numFill;
    pElem->pNext = pHashU->ppList[index];
    pHashU->ppList[index] = pElem;
    ++pHashU->numKeys;
  }

  pElem->numFlags |= qelHASHUINUSE;
  switch (valForm) {
    case Form::Tiny:
      // A tiny value's length is held in the flags themselves, which is why numBytes is 0: 3 bytes
      // set the low bits to 3.
      pElem->numFlags |= qelHASHUVALCOPY | static_cast<WORD>(valLen);
      std::memcpy(pElem->abData, valBytes, static_cast<std::size_t>(valLen));
      pElem->numBytes = 0;
      break;
    case Form::Small:
      pElem->numFlags |= qelHASHUVALCOPY | qelHASHUVALSMALL;
      std::memcpy(static_cast<void*>(valBuf), valBytes, static_cast<std::size_t>(valLen));
      pElem->pData = valBuf;
      pElem->numBytes = static_cast<DWORD>(valLen);
      break;
    case Form::Own:
      pElem->numFlags |= qelHASHUVALCOPY;
      pElem->pData = valBlock;
      pElem->numBytes = static_cast<DWORD>(valLen);
      break;
    case Form::Reference:
      // The caller must keep this memory alive while the entry refers to it.
      pElem->pData = const_cast<void*>(pData);
      pElem->numBytes = static_cast<DWORD>(valLen);
      break;
  }
  return ValueOf(pElem);
}

int qelHashUGet(qelHashU* pHashU, const void* pName, int numLen, void** ppData,
                DWORD* pnumBytes) {
  qelHashUElem* pElem = Lookup(pHashU, pName, numLen, nullptr);
  if (!pElem) return 0;
  if (ppData) *ppData = ValueOf(pElem);
  if (pnumBytes) *pnumBytes = ValueLenOf(pElem);
  return 1;
}

int qelHashUExists(qelHashU* pHashU, const void* pName, int numLen) {
  return Lookup(pHashU, pName, numLen, nullptr) ? 1 : 0;
}

void* qelHashUDelete(qelHashU* pHashU, const void* pName, int numLen) {
  qelHashUElem* pPrev = nullptr;
  qelHashUElem* pElem = Lookup(pHashU, pName, numLen, &pPrev);
  if (!pElem) return nullptr;
  ReleaseValue(pHashU, pElem);
  ReleaseKey(pHashU, pElem);
  // Zero flags mark the entry as deleted for ElemFind and the iteration. numHash is kept, because
  // ElemDel needs it to find the bucket, perhaps much later.
  pElem->numFlags = 0;
  --pHashU->numKeys;
  // The iteration's current element stays linked until the iteration moves past it.
  if (pElem != pHashU->pCElem) ElemDel(pHashU, pElem, pPrev);
  return nullptr;
}

DWORD qelHashUSize(const qelHashU* pHashU) { return pHashU ? pHashU->numKeys : 0; }

qelHashU* qelHashUDestroy(qelHashU* pHashU) {
  if (!pHashU) return nullptr;
  // Set first, so that ElemFree leaves the stack alone and ElemAlloc refuses while the chains are
  // being walked.
  pHashU->blnDontFree = 1;
  for (DWORD i = 0; i <= pHashU->numMax; ++i) {
    for (qelHashUElem* e = pHashU->ppList[i]; e; e = e->pNext) {
      // An entry deleted while current is still linked; its value was already given to the killer
      // and must not be released twice.
      if (!(e->numFlags & qelHASHUINUSE)) continue;
      ReleaseValue(pHashU, e);
      ReleaseKey(pHashU, e);
      e->numFlags = 0;
      --pHashU->numKeys;
    }
  }
  qelMemFree(pHashU->ppList);
  qelMemFree(pHashU->pUsedMin);
  qelMemFree(pHashU->ppFreeMin);
  qelMemFree(pHashU);
  return nullptr;
}
