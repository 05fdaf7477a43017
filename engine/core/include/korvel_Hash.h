// The byte-key hash table and its typed wrapper for text keys.
//
// Keys and values are byte strings given as (pointer, length). A table owns
// copies of them, or on request (a negative length to qelHashUSet) only the
// pointers. Keys up to 4 bytes and values up to 8 bytes are kept inside the
// table's elements, keys and values up to 24 bytes in one more element of the
// pool; larger ones in tracked blocks of their own. Every value that leaves the
// table goes through the table's release callback.
#pragma once
#include <cstdint>
#include <cstring>

#include "korvel_Diag.h"

// Element flags.
constexpr WORD qelHASHUINUSE = 0x8000;      // in use; 0 marks a deleted element still linked
constexpr WORD qelHASHUKEYCOPY = 0x4000;    // the key is a copy owned by the table
constexpr WORD qelHASHUVALCOPY = 0x2000;    // the value is a copy owned by the table
constexpr WORD qelHASHUVALSMALL = 0x1000;   // the value copy lies in a small buffer of the pool
constexpr WORD qelHASHUKEYSMALL = 0x0800;   // the key copy lies in a small buffer of the pool
constexpr WORD qelHASHUKEYTINY = 0x0400;    // the key copy lies inside the element
constexpr WORD qelHASHUVALTINY = 0x007F;    // not 0: the value lies inside the element, this long

constexpr int qelHASHUTINYKEY = 4;     // longest key kept inside the element
constexpr int qelHASHUTINYVALUE = 8;   // longest value kept inside the element
constexpr int qelHASHUSMALL = 24;      // longest key or value kept in one pool element

struct qelHashUElem {
  qelHashUElem* pNext;  // next element of the same bucket
  DWORD numHash;
  WORD numFlags;
  WORD numLen;  // key length in bytes
  union {
    const void* pName;
    BYTE abName[sizeof(void*)];  // a tiny key
  };
  DWORD numBytes;  // value length (not for a tiny value: its length is in the flags)
  // A hash of every byte of the key: keys that share numHash (which samples at most 18
  // bytes) mostly differ here, so a lookup compares few keys byte for byte.
  DWORD numCheck;
  union {
    void* pData;
    BYTE abData[qelHASHUTINYVALUE];  // a tiny value
  };
};
static_assert(sizeof(qelHashUElem) >= qelHASHUSMALL, "a small buffer is one element");

// Release callback: (value pointer, the table's argument).
using qelHASHUKILLER = void (*)(void* pData, void* pArg);
// Dump line callback: (line text, argument).
using qelHASHUDUMPCBK = int (*)(LPCSTR lpszLine, std::uintptr_t numArg);

struct qelHashU {
  qelHashUElem** ppList;  // buckets, numMax + 1 of them
  DWORD numMax;           // bucket mask: the count is a power of two, a key's bucket is hash & numMax
  DWORD numFill;          // non-empty buckets
  DWORD numKeys;
  qelHASHUKILLER pKiller;
  void* pKillerArg;
  int blnNoCase;  // letters A to Z in keys fold to lower case
  int numOff;     // iteration cursor: bucket index, -1 when reset
  qelHashUElem* pCElem;  // iteration cursor: current element
  qelHashUElem* pUsedMin;  // element pool, one array
  qelHashUElem* pUsedMax;  // its end
  qelHashUElem** ppFreeMax;  // stack of free elements: its last slot
  qelHashUElem** ppFreeMin;  // its first slot
  qelHashUElem** ppFree;     // its top; empty when equal to ppFreeMin
  int blnDontFree;  // set while the table is destroyed
};

// The release callback of tables whose values need none.
QEL_API void qelValDontCare(void* pData, void* pArg);

// The hash of a key (its first 6, middle 6 and last 6 bytes when longer than 18).
QEL_API DWORD qelHashUCalc(const void* pName, int numLen, int blnNoCase);

QEL_API qelHashU* qelHashUCreate(DWORD numStartSize, int blnNoCase, qelHASHUKILLER pKiller,
                                 void* pKillerArg);
// Stores a value under a key; a negative length stores that pointer without a
// copy (for key and value apart). Returns the value as stored, or null when
// the key or value could not be taken.
QEL_API void* qelHashUSet(qelHashU* pHashU, const void* pName, int numLen, const void* pData,
                          int numBytes);
QEL_API int qelHashUGet(qelHashU* pHashU, const void* pName, int numLen, void** ppData,
                        DWORD* pnumBytes);
QEL_API int qelHashUExists(qelHashU* pHashU, const void* pName, int numLen);
QEL_API void* qelHashUDelete(qelHashU* pHashU, const void* pName, int numLen);  // always null
QEL_API DWORD qelHashUSize(const qelHashU* pHashU);
QEL_API void qelHashUIterReset(qelHashU* pHashU);
// The next key and value (any out-pointer may be null); 0 at the end, which
// also resets the cursor.
QEL_API int qelHashUIter(qelHashU* pHashU, const void** ppName, int* pnumLen, void** ppData,
                         DWORD* pnumBytes);
QEL_API int qelHashUDump(qelHashU* pHashU, qelHASHUDUMPCBK pCbkDump, std::uintptr_t numCbkArg);
// Prints the line and a line break to standard output; returns 1.
QEL_API int qelHashUDumpCbk(LPCSTR lpszLine, std::uintptr_t numArg);
QEL_API DWORD qelHashUMemUsed(qelHashU* pHashU);
QEL_API qelHashU* qelHashUDestroy(qelHashU* pHashU);  // always null

// Construction options of qelCHash: the low 24 bits are the size hint.
constexpr DWORD qelHASHSIZEMASK = 0x00FFFFFF;
constexpr DWORD qelHASHNOCASE = 0x10000000;   // fold letters in keys
constexpr DWORD qelHASHKEYREF = 0x20000000;   // store key pointers only; texts outlive the table
constexpr DWORD qelHASHVALREF = 0x40000000;   // store the address of the caller's value only

// Typed table: K a text pointer (keys include their terminating zero), V a
// value of fixed size.
template <class K, class V>
class qelCHash {
 public:
  explicit qelCHash(DWORD dwOptions = 0)
      : m_pHash(qelHashUCreate(dwOptions & qelHASHSIZEMASK, (dwOptions & qelHASHNOCASE) ? 1 : 0,
                               qelValDontCare, nullptr)),
        m_nKeySign((dwOptions & qelHASHKEYREF) ? -1 : 1),
        m_nValueSign((dwOptions & qelHASHVALREF) ? -1 : 1),
        m_nFlags((dwOptions & qelHASHKEYREF) && (dwOptions & qelHASHNOCASE) ? 1 : 0) {}
  ~qelCHash() { m_pHash = qelHashUDestroy(m_pHash); }
  qelCHash(const qelCHash&) = delete;
  qelCHash& operator=(const qelCHash&) = delete;

  // With values by reference the caller's value must outlive its entry.
  void* Set(K key, const V& value) {
    return qelHashUSet(m_pHash, key, KeyLen(key) * m_nKeySign, &value,
                       static_cast<int>(sizeof(V)) * m_nValueSign);
  }
  V Get(K key) {
    void* pData = nullptr;
    DWORD numBytes = 0;
    int blnOK = qelHashUGet(m_pHash, key, KeyLen(key), &pData, &numBytes);
    qelCHECK_BASE(blnOK, nullptr, qelMsgInvalidHandle);
    return blnOK ? Value(pData, numBytes) : V{};
  }
  int Exists(K key) { return qelHashUExists(m_pHash, key, KeyLen(key)); }
  void Delete(K key) { qelHashUDelete(m_pHash, key, KeyLen(key)); }
  DWORD Size() const { return qelHashUSize(m_pHash); }
  void IterReset() { qelHashUIterReset(m_pHash); }
  int Iter(K* pKey, V* pValue) {
    const void* pName = nullptr;
    void* pData = nullptr;
    DWORD numBytes = 0;
    if (!qelHashUIter(m_pHash, &pName, nullptr, &pData, &numBytes)) return 0;
    if (pKey) *pKey = static_cast<K>(const_cast<void*>(pName));
    if (pValue) *pValue = Value(pData, numBytes);
    return 1;
  }
  qelHashU* GetTable() const { return m_pHash; }

  qelHashU* m_pHash;
  int m_nKeySign;    // 1: keys copied; -1: key pointers stored
  int m_nValueSign;  // 1: values copied; -1: the caller's value addresses stored
  int m_nFlags;      // 1 for tables with key references and letter folding

 private:
  static int KeyLen(K key) { return key ? static_cast<int>(std::strlen(key) + 1) : 0; }
  // The stored value; a shorter stored value leaves the rest zero.
  static V Value(const void* pData, DWORD numBytes) {
    V v{};
    if (pData) std::memcpy(static_cast<void*>(&v), pData, numBytes < sizeof(V) ? numBytes : sizeof(V));
    return v;
  }
};
