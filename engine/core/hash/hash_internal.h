// Element pool, buckets and lookup of the byte-key hash table, shared by its files.
#pragma once
#include <initializer_list>

#include "korvel_Hash.h"

namespace qelhash {

// The length of a tiny value, 0 when the value is not tiny.
inline unsigned TinyValueLen(const qelHashUElem* e) { return e->numFlags & qelHASHUVALTINY; }

// The stored key's bytes and the stored value's pointer and length.
inline const void* KeyOf(const qelHashUElem* e) {
  return (e->numFlags & qelHASHUKEYTINY) ? static_cast<const void*>(e->abName) : e->pName;
}
inline void* ValueOf(qelHashUElem* e) {
  return TinyValueLen(e) ? static_cast<void*>(e->abData) : e->pData;
}
inline DWORD ValueLenOf(const qelHashUElem* e) {
  return TinyValueLen(e) ? TinyValueLen(e) : e->numBytes;
}

// Takes an element from the pool, growing the pool (and the buckets when the
// keys have reached their count) first. The pointers into the pool named in
// follow are moved with it. Null when no memory could be had.
qelHashUElem* ElemAlloc(qelHashU* pHashU, std::initializer_list<qelHashUElem**> follow);
// Gives an element back to the pool (nothing while the table is destroyed).
void ElemFree(qelHashU* pHashU, qelHashUElem* pElem);
// Unlinks an element from its bucket and gives it back; pPrevElem is the
// element before it when known.
void ElemDel(qelHashU* pHashU, qelHashUElem* pElem, qelHashUElem* pPrevElem);
// The hash of every byte of a key kept in each element beside numHash.
DWORD KeyCheck(const void* pName, int numLen, bool blnNoCase);
// The element in use holding the key, and the element before it in the bucket.
qelHashUElem* ElemFind(const qelHashU* pHashU, DWORD numHash, const void* pName, int numLen,
                       qelHashUElem** ppPrevElem);
// Calls the release callback for an element's value and frees the value's copy.
void ReleaseValue(qelHashU* pHashU, qelHashUElem* pElem);
// Frees the key's copy.
void ReleaseKey(qelHashU* pHashU, qelHashUElem* pElem);

}  // namespace qelhash
