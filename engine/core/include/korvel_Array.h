// Checked arrays, ring queues, owning pointers and label hash arrays over tracked
// memory. The templates are compiled into every program that uses them.
//
// The element types are plain data: blocks are allocated and grown without
// constructing or clearing their contents.
#pragma once
#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>

#include "korvel_Diag.h"
#include "korvel_Memory.h"

// Descriptions of the label tables' failed checks.
extern QEL_API LPCSTR qelMsgHashLabelNotFound;
extern QEL_API LPCSTR qelMsgHashDuplicateLabel;

// 1 when the two texts are equal, else 0. Without case only the letters A to Z
// equal their lower-case forms; nothing else is folded. Two nulls are equal.
QEL_API int qelStrEqual(LPCSTR lpDest, LPCSTR lpSource, int fCaseSensitive);

// A failed check whose expression text is given apart from the test, so that the
// code can test soundly (without overflow) what the text states.
#if defined(QEL_DIAGNOSTIC)
#define qeliARRAY_FAILED(text, desc, base) \
  qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), (text), (desc), (base)))
#else
#define qeliARRAY_FAILED(text, desc, base) ((void)0)
#endif

namespace qeli {

// Where an access goes after its failed check was ignored: a zeroed element that
// belongs to no array, so a bad index never reads or writes outside one.
template <class T>
T& SpareElement() {
  alignas(T) static unsigned char s_Spare[sizeof(T)];
  std::memset(s_Spare, 0, sizeof s_Spare);
  return *reinterpret_cast<T*>(s_Spare);
}

// dwCount elements of T in bytes; false when that does not fit a block size.
template <class T>
bool ByteCount(DWORD dwCount, DWORD& dwBytes) {
  unsigned long long n = static_cast<unsigned long long>(dwCount) * sizeof(T);
  if (n > 0xFFFFFFF0ull) return false;
  dwBytes = static_cast<DWORD>(n);
  return true;
}

// An object in a tracked block of its own.
template <class X>
X* NewTracked() {
  void* p = qelMemAlloc(static_cast<DWORD>(sizeof(X)), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  return p ? new (p) X() : nullptr;
}

template <class X>
X* DeleteTracked(X* p) {
  if (p) {
    p->~X();
    qelMemFree(p);
  }
  return nullptr;
}

}  // namespace qeli

// 32 bits of flags.
class qelCBitflag {
 public:
  qelCBitflag(DWORD dwFlags = 0) : m_dwFlags(dwFlags) {}
  void Set(DWORD dwFlags) { m_dwFlags = dwFlags; }
  DWORD Get() const { return m_dwFlags; }
  int IsFlag(DWORD dwMask) const { return (m_dwFlags & dwMask) == dwMask; }
  void SetFlag(DWORD dwMask) { m_dwFlags |= dwMask; }
  void ClearFlag(DWORD dwMask) { m_dwFlags &= ~dwMask; }

  DWORD m_dwFlags;
};

// An array in one tracked block whose indices run from m_nFirst to
// m_nFirst + m_dwSize - 1; every access is bound-checked.
template <class T>
class qelCArray {
  static_assert(std::is_trivially_copyable_v<T>, "qelCArray holds plain data only");

 public:
  qelCArray() = default;
  explicit qelCArray(DWORD dwSize, DWORD dwMaxSize = 0, int nFirst = 0) { Construct(dwSize, dwMaxSize, nFirst); }
  ~qelCArray() { Destruct(); }
  qelCArray(const qelCArray&) = delete;
  qelCArray& operator=(const qelCArray&) = delete;

  // Frees any old block and allocates dwSize elements, not cleared. With a
  // dwMaxSize the block can later be resized in place up to that many elements.
  void Construct(DWORD dwSize, DWORD dwMaxSize = 0, int nFirst = 0) {
    Destruct();
    if (dwMaxSize && dwMaxSize < dwSize) dwMaxSize = dwSize;
    DWORD dwBytes = 0, dwMaxBytes = 0;
    if (!qeli::ByteCount<T>(dwSize, dwBytes) || !qeli::ByteCount<T>(dwMaxSize, dwMaxBytes)) {
      qeliARRAY_FAILED("dwSize*sizeof(T) fits in a block", qelMsgOutOfRange, qelMsgAssertionFailed);
      return;
    }
    if (dwMaxSize)
      m_lpData = static_cast<T*>(qelMemAlloc(dwBytes, qelMEMRESIZEABLE, dwMaxBytes, qelMEMDEFAULT));
    else
      m_lpData = static_cast<T*>(qelMemAlloc(dwBytes, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (m_lpData) {
      m_dwSize = dwSize;
      m_nFirst = nFirst;
    }
  }

  T& operator[](int nPos) { return *Element(nPos); }
  const T& operator[](int nPos) const { return *const_cast<qelCArray*>(this)->Element(nPos); }

  void FillByte(BYTE bValue) {
    if (!m_lpData) {
      qeliARRAY_FAILED("m_lpData", qelMsgUnexpectedValue, qelMsgInvalidWritePointer);
      return;
    }
    std::memset(static_cast<void*>(m_lpData), bValue, static_cast<size_t>(m_dwSize) * sizeof(T));
  }

  // Resizes the block in place; the size changes only when the block did.
  void Resize(DWORD dwNewSize) {
    DWORD dwBytes = 0;
    if (!m_lpData) {
      qeliARRAY_FAILED("m_lpData", qelMsgUnexpectedValue, qelMsgInvalidWritePointer);
      return;
    }
    if (!qeli::ByteCount<T>(dwNewSize, dwBytes)) {
      qeliARRAY_FAILED("dwNewSize*sizeof(T) fits in a block", qelMsgOutOfRange, qelMsgAssertionFailed);
      return;
    }
    if (void* p = qelMemResize(m_lpData, dwBytes)) m_lpData = static_cast<T*>(p);
    if (qelMemSize(m_lpData) == dwBytes) m_dwSize = dwNewSize;
  }

  void Destruct() {
    m_lpData = static_cast<T*>(qelMemFree(m_lpData));
    m_dwSize = 0;
    m_nFirst = 0;
  }

  DWORD GetSize() const { return m_dwSize; }
  int GetFirst() const { return m_nFirst; }
  T* GetData() const { return m_lpData; }

  T* m_lpData = nullptr;
  DWORD m_dwSize = 0;
  int m_nFirst = 0;

 private:
  T* Element(int nPos) {
    if (!m_lpData) {
      qeliARRAY_FAILED("m_lpData", qelMsgUnexpectedValue, qelMsgInvalidWritePointer);
      return &qeli::SpareElement<T>();
    }
    if (nPos < m_nFirst) {
      qeliARRAY_FAILED("nPos>=m_nFirst", qelMsgOutOfRange, qelMsgAssertionFailed);
      return &qeli::SpareElement<T>();
    }
    long long nIndex = static_cast<long long>(nPos) - m_nFirst;
    if (nIndex >= static_cast<long long>(m_dwSize)) {
      qeliARRAY_FAILED("(DWORD)(nPos-m_nFirst)<m_dwSize", qelMsgOutOfRange, qelMsgAssertionFailed);
      return &qeli::SpareElement<T>();
    }
    return m_lpData + nIndex;
  }
};

// A ring queue of a fixed capacity.
template <class T>
class qelCQueue {
  static_assert(std::is_trivially_copyable_v<T>, "qelCQueue holds plain data only");

 public:
  qelCQueue() = default;
  explicit qelCQueue(DWORD dwSize) { Construct(dwSize); }
  ~qelCQueue() { Destruct(); }
  qelCQueue(const qelCQueue&) = delete;
  qelCQueue& operator=(const qelCQueue&) = delete;

  // Frees any old ring and allocates an empty one of dwSize entries.
  void Construct(DWORD dwSize) {
    Destruct();
    DWORD dwBytes = 0;
    if (!qeli::ByteCount<T>(dwSize, dwBytes)) {
      qeliARRAY_FAILED("dwSize*sizeof(T) fits in a block", qelMsgOutOfRange, qelMsgAssertionFailed);
      return;
    }
    m_lpData = static_cast<T*>(qelMemAlloc(dwBytes, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (m_lpData) m_dwSize = dwSize;
  }

  // Stores at the tail; a full queue keeps its contents and refuses (returns 0).
  int Push(const T& Value) {
    if (m_dwUsed >= m_dwSize) {
      qeliARRAY_FAILED("m_dwUsed<m_dwSize", qelMsgOutOfRange, qelMsgAssertionFailed);
      return 0;
    }
    if (!m_lpData) {
      qeliARRAY_FAILED("m_lpData", qelMsgUnexpectedValue, qelMsgInvalidWritePointer);
      return 0;
    }
    m_lpData[m_nTail] = Value;
    if (static_cast<DWORD>(++m_nTail) >= m_dwSize) m_nTail = 0;
    ++m_dwUsed;
    return 1;
  }

  // Takes at the head; an empty queue gives a zeroed value.
  T Pop() {
    if (m_dwUsed == 0) {
      qeliARRAY_FAILED("m_dwUsed>0", qelMsgOutOfRange, qelMsgAssertionFailed);
      return qeli::SpareElement<T>();
    }
    if (!m_lpData) {
      qeliARRAY_FAILED("m_lpData", qelMsgUnexpectedValue, qelMsgInvalidWritePointer);
      return qeli::SpareElement<T>();
    }
    T Value = m_lpData[m_nHead];
    if (static_cast<DWORD>(++m_nHead) >= m_dwSize) m_nHead = 0;
    --m_dwUsed;
    return Value;
  }

  void Destruct() {
    m_lpData = static_cast<T*>(qelMemFree(m_lpData));
    m_dwSize = 0;
    m_dwUsed = 0;
    m_nHead = 0;
    m_nTail = 0;
  }

  DWORD GetSize() const { return m_dwSize; }
  DWORD GetUsed() const { return m_dwUsed; }
  int IsEmpty() const { return m_dwUsed == 0; }
  int IsFull() const { return m_dwUsed >= m_dwSize; }

  DWORD m_dwSize = 0;
  DWORD m_dwUsed = 0;
  int m_nHead = 0;
  int m_nTail = 0;
  T* m_lpData = nullptr;
};

// Owns a tracked block and frees it when it goes out of scope.
template <class T>
class qelCPointer {
 public:
  explicit qelCPointer(T* lpData = nullptr) : m_lpData(lpData) {}
  ~qelCPointer() { Free(); }
  qelCPointer(const qelCPointer&) = delete;
  qelCPointer& operator=(const qelCPointer&) = delete;

  // Takes a new block, freeing the one owned before.
  qelCPointer& operator=(T* lpData) {
    if (lpData != m_lpData) Free();
    m_lpData = lpData;
    return *this;
  }
  operator T*() const { return m_lpData; }
  T* operator->() const { return m_lpData; }
  T* Get() const { return m_lpData; }
  // Gives up ownership without freeing.
  T* Detach() {
    T* p = m_lpData;
    m_lpData = nullptr;
    return p;
  }
  void Free() { m_lpData = static_cast<T*>(qelMemFree(const_cast<void*>(static_cast<const void*>(m_lpData)))); }

  T* m_lpData;
};

// Label hash array mode bits.
constexpr DWORD qelHASHARRAY_CASE = 1;  // labels compare with case
constexpr DWORD qelHASHARRAY_COPY = 2;  // labels are copied into tracked blocks
// What Add returns when it stored nothing.
constexpr DWORD qelHASHARRAY_NOHANDLE = 0xFFFFFFFFu;

// A table from text labels to data slots: open addressing over a prime-sized label
// array at least twice the data slots, growth in steps up to a maximum, handles
// that carry a reuse counter, and probe statistics written to the log.
template <class T>
class qelCHashArray {
 public:
  struct LabelItem {
    LPCSTR m_lpszLabel;  // null marks an empty slot
    int m_nData;
    int m_nHash;
  };
  struct DataItem {
    DWORD m_dwCounter;  // how often the slot was taken
    int m_nLabel;
    T m_Data;
  };

  qelCHashArray() = default;
  qelCHashArray(DWORD dwMinSize, DWORD dwMode, DWORD dwSizeStep, DWORD dwMaxSize, LPCSTR lpszName) {
    Construct(dwMinSize, dwMode, dwSizeStep, dwMaxSize, lpszName);
  }
  ~qelCHashArray() { Destruct(); }
  qelCHashArray(const qelCHashArray&) = delete;
  qelCHashArray& operator=(const qelCHashArray&) = delete;

  // Empties the table and builds it for dwMinSize labels. A dwMaxSize of 0 makes
  // a table that cannot grow.
  void Construct(DWORD dwMinSize, DWORD dwMode, DWORD dwSizeStep, DWORD dwMaxSize, LPCSTR lpszName) {
    if (!(dwMinSize > 0)) qeliARRAY_FAILED("dwMinSize>0", qelMsgInvalidParameter, qelMsgAssertionFailed);
    if (!(dwMinSize <= 65535)) qeliARRAY_FAILED("dwMinSize<=65535", qelMsgInvalidParameter, qelMsgAssertionFailed);
    if (dwMaxSize != 0) {
      if (!(dwMaxSize > dwMinSize))
        qeliARRAY_FAILED("(dwMaxSize==0)||(dwMaxSize>dwMinSize)", qelMsgInvalidParameter, qelMsgAssertionFailed);
      if (!(dwSizeStep > 0))
        qeliARRAY_FAILED("(dwMaxSize==0)||(dwSizeStep>0)", qelMsgInvalidParameter, qelMsgAssertionFailed);
    }
    if (dwMinSize == 0) dwMinSize = 1;
    if (dwMinSize > 65535) dwMinSize = 65535;
    Destruct();

    m_Mode.Set(dwMode);
    DWORD dwHashSize = FirstPrime(dwMinSize);
    m_lpLabelArray = qeli::NewTracked<qelCArray<LabelItem>>();
    m_lpDataFree = qeli::NewTracked<qelCQueue<int>>();
    if (!m_lpLabelArray || !m_lpDataFree) {
      Destruct();
      return;
    }
    m_lpLabelArray->Construct(dwHashSize);
    m_DataArray.Construct(dwMinSize, dwMaxSize, 0);
    m_lpDataFree->Construct(dwMinSize);
    m_DiagArray.Construct(8);
    m_lpDiagFlags = static_cast<BYTE*>(qelMemAlloc(dwHashSize / 8 + 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (!m_lpLabelArray->m_lpData || !m_DataArray.m_lpData || !m_lpDataFree->m_lpData ||
        !m_DiagArray.m_lpData || !m_lpDiagFlags) {
      Destruct();
      return;
    }
    m_lpLabelArray->FillByte(0);
    // Counters start at 0, whatever the allocator left in the block.
    m_DataArray.FillByte(0);
    m_DiagArray.FillByte(0);
    std::memset(m_lpDiagFlags, 0, dwHashSize / 8 + 1);
    for (DWORD i = 0; i < dwMinSize; ++i) m_lpDataFree->Push(static_cast<int>(i));

    m_dwHashSize = dwHashSize;
    m_dwSize = dwMinSize;
    m_dwUsed = 0;
    m_dwMaxUsed = 0;
    m_dwMaxSize = dwMaxSize;
    m_dwSizeStep = dwSizeStep;
    if (lpszName) {
      size_t n = std::strlen(lpszName);
      m_lpszName = static_cast<LPSTR>(qelMemAlloc(static_cast<DWORD>(n + 1), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
      if (m_lpszName) std::memcpy(m_lpszName, lpszName, n + 1);
    }
    m_nFindPos = -3;
  }

  // Writes the statistics of a named table, then frees everything.
  void Destruct() {
    if (m_lpLabelArray && m_lpszName) WriteStatistics();
    m_DiagArray.Destruct();
    m_lpDiagFlags = static_cast<BYTE*>(qelMemFree(m_lpDiagFlags));
    m_DataArray.Destruct();
    if (m_lpLabelArray && m_Mode.IsFlag(qelHASHARRAY_COPY) && m_lpLabelArray->m_lpData) {
      for (DWORD i = 0; i < m_lpLabelArray->m_dwSize; ++i)
        qelMemFree(const_cast<LPSTR>(m_lpLabelArray->m_lpData[i].m_lpszLabel));
    }
    m_lpLabelArray = qeli::DeleteTracked(m_lpLabelArray);
    m_lpDataFree = qeli::DeleteTracked(m_lpDataFree);
    m_dwMaxSize = m_dwSizeStep = m_dwSize = m_dwHashSize = m_dwUsed = m_dwMaxUsed = 0;
    m_lpszName = static_cast<LPSTR>(qelMemFree(m_lpszName));
    m_nFindPos = -3;
  }

  // Stores a new label and returns its handle: (data slot) | (slot counter << 16).
  // A label that is present raises its check and gives the present label's handle.
  DWORD Add(LPCSTR lpszLabel) {
    if (!(lpszLabel != 0)) {
      qeliARRAY_FAILED("lpszLabel!=0", qelMsgInvalidParameter, qelMsgAssertionFailed);
      return qelHASHARRAY_NOHANDLE;
    }
    if (!(m_lpLabelArray != 0)) {
      qeliARRAY_FAILED("m_lpLabelArray!=0", qelMsgNotInitialized, qelMsgAssertionFailed);
      return qelHASHARRAY_NOHANDLE;
    }
    if (m_dwUsed >= m_dwSize) {
      Resize();
      if (m_dwUsed >= m_dwSize) return qelHASHARRAY_NOHANDLE;
    }
    int nHash = GetHash(lpszLabel);
    int nPos = -1;
    int nCtrlPos = GetPos(nHash, lpszLabel, &nPos);
    if (!(nCtrlPos == -1)) {
      qeliARRAY_FAILED("nCtrlPos==-1", qelMsgHashDuplicateLabel, qelMsgAssertionFailed);
      return HandleOf((*m_lpLabelArray)[nCtrlPos].m_nData);
    }
    if (nPos < 0) return qelHASHARRAY_NOHANDLE;
    LPCSTR lpszStored = lpszLabel;
    if (m_Mode.IsFlag(qelHASHARRAY_COPY)) {
      size_t n = std::strlen(lpszLabel);
      LPSTR lpszCopy = static_cast<LPSTR>(qelMemAlloc(static_cast<DWORD>(n + 1), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
      if (!lpszCopy) return qelHASHARRAY_NOHANDLE;
      std::memcpy(lpszCopy, lpszLabel, n + 1);
      lpszStored = lpszCopy;
    }
    int nData = m_lpDataFree->Pop();
    LabelItem& Label = (*m_lpLabelArray)[nPos];
    Label.m_lpszLabel = lpszStored;
    Label.m_nData = nData;
    Label.m_nHash = nHash;
    DataItem& Data = m_DataArray[nData];
    Data.m_nLabel = nPos;
    ++Data.m_dwCounter;
    ++m_dwUsed;
    if (m_dwMaxUsed < m_dwUsed) m_dwMaxUsed = m_dwUsed;
    return HandleOf(nData);
  }

  // Adds the label and stores the value in its data slot.
  DWORD Add(LPCSTR lpszLabel, const T& Value) {
    DWORD hHandle = Add(lpszLabel);
    if (hHandle != qelHASHARRAY_NOHANDLE) m_DataArray[static_cast<int>(hHandle & 0xFFFF)].m_Data = Value;
    return hHandle;
  }

  // The label's hash: each character (a signed byte, lower-cased unless the mode
  // compares with case) added to the hash rotated left by 5; minus length + 1.
  int GetHash(LPCSTR lpszLabel) const {
    DWORD h = 0, n = 0;
    for (const char* s = lpszLabel; s && *s; ++s, ++n) {
      int c = static_cast<signed char>(*s);
      if (!m_Mode.IsFlag(qelHASHARRAY_CASE) && c >= 'A' && c <= 'Z') c += 'a' - 'A';
      h = ((h << 5) | (h >> 27)) + static_cast<DWORD>(c);
    }
    return static_cast<int>(h - n - 1);
  }

  // The label's position, or -1. lpLastFound, when given, receives the found slot
  // or the empty slot where the label would go (-1 when there is none), and a
  // search that ends on an empty slot not counted before is counted in the statistics.
  int GetPos(int nHash, LPCSTR lpszLabel, int* lpLastFound) {
    if (lpLastFound) *lpLastFound = -1;
    if (!(m_lpLabelArray != 0) || !m_dwHashSize) {
      qeliARRAY_FAILED("m_lpLabelArray!=0", qelMsgNotInitialized, qelMsgAssertionFailed);
      return -1;
    }
    const LabelItem* lpItems = m_lpLabelArray->m_lpData;
    unsigned long long nMagnitude = nHash < 0 ? 0ull - static_cast<long long>(nHash) : static_cast<unsigned long long>(nHash);
    DWORD p = static_cast<DWORD>(nMagnitude % m_dwHashSize);
    DWORD j = 3;
    DWORD dwShoot = 1;
    bool bFound = false;
    for (;;) {
      if (!lpItems[p].m_lpszLabel) break;
      if (qelStrEqual(lpItems[p].m_lpszLabel, lpszLabel, m_Mode.IsFlag(qelHASHARRAY_CASE))) {
        bFound = true;
        break;
      }
      // Every slot has been probed: the table has no room and no such label.
      if (!(dwShoot <= m_dwHashSize)) {
        qeliARRAY_FAILED("(dwShoot<=m_dwHashSize)", "Infinite loop, colision function failed", qelMsgAssertionFailed);
        return -1;
      }
      if (2 * j + 1 < m_dwHashSize) j = 2 * j + 1;
      // A jump that is a multiple of the hash size would probe one slot forever
      // (hash size 3 with the first jump 3); step to the neighbour instead.
      DWORD dwStep = j % m_dwHashSize;
      if (!dwStep) dwStep = 1;
      p = static_cast<DWORD>((static_cast<unsigned long long>(p) + dwStep) % m_dwHashSize);
      ++dwShoot;
    }
    if (lpLastFound) *lpLastFound = static_cast<int>(p);
    if (bFound) return static_cast<int>(p);
    if (lpLastFound && m_lpDiagFlags && !(m_lpDiagFlags[p >> 3] & (1u << (p & 7)))) {
      ++m_DiagArray[dwShoot > 7 ? 0 : static_cast<int>(dwShoot)];
      m_lpDiagFlags[p >> 3] = static_cast<BYTE>(m_lpDiagFlags[p >> 3] | (1u << (p & 7)));
    }
    return -1;
  }

  // The label's position, or -1; no statistics, no check.
  int Find(LPCSTR lpszLabel) {
    if (!lpszLabel || !m_lpLabelArray) return -1;
    return GetPos(GetHash(lpszLabel), lpszLabel, nullptr);
  }
  int Exists(LPCSTR lpszLabel) { return Find(lpszLabel) != -1; }

  // The data of a present label; an absent one raises "nPos!=-1".
  T& operator[](LPCSTR lpszLabel) {
    int nPos = Find(lpszLabel);
    if (!(nPos != -1)) {
      qeliARRAY_FAILED("nPos!=-1", qelMsgHashLabelNotFound, qelMsgAssertionFailed);
      return qeli::SpareElement<T>();
    }
    return m_DataArray[(*m_lpLabelArray)[nPos].m_nData].m_Data;
  }

  // The handle of a present label, or qelHASHARRAY_NOHANDLE.
  DWORD GetHandle(LPCSTR lpszLabel) {
    int nPos = Find(lpszLabel);
    return nPos == -1 ? qelHASHARRAY_NOHANDLE : HandleOf((*m_lpLabelArray)[nPos].m_nData);
  }

  // The data behind a handle; a handle whose slot was taken again since raises a check.
  T& GetData(DWORD hHandle) {
    int nData = static_cast<int>(hHandle & 0xFFFF);
    if (hHandle == qelHASHARRAY_NOHANDLE || static_cast<DWORD>(nData) >= m_dwSize ||
        HandleOf(nData) != hHandle) {
      qeliARRAY_FAILED("IsValidHandle (hHandle)", qelMsgInvalidHandle, qelMsgAssertionFailed);
      return qeli::SpareElement<T>();
    }
    return m_DataArray[nData].m_Data;
  }

  DWORD GetUsed() const { return m_dwUsed; }
  DWORD GetSize() const { return m_dwSize; }
  DWORD GetHashSize() const { return m_dwHashSize; }
  LPCSTR GetName() const { return m_lpszName; }

  // The smallest prime not below 2 * nBase + 1.
  static DWORD FirstPrime(DWORD nBase) {
    unsigned long long n = 2ull * nBase + 1;
    for (;; ++n) {
      if (n < 2) continue;
      bool bPrime = true;
      for (unsigned long long d = 2; d * d <= n; ++d)
        if (n % d == 0) {
          bPrime = false;
          break;
        }
      if (bPrime) return static_cast<DWORD>(n);
    }
  }

  qelCArray<LabelItem>* m_lpLabelArray = nullptr;
  qelCArray<DataItem> m_DataArray;
  qelCQueue<int>* m_lpDataFree = nullptr;
  qelCArray<unsigned long> m_DiagArray;
  BYTE* m_lpDiagFlags = nullptr;
  qelCBitflag m_Mode;
  DWORD m_dwMaxSize = 0;
  DWORD m_dwSizeStep = 0;
  DWORD m_dwSize = 0;
  DWORD m_dwHashSize = 0;
  DWORD m_dwUsed = 0;
  DWORD m_dwMaxUsed = 0;
  LPSTR m_lpszName = nullptr;
  int m_nFindPos = -3;

 private:
  DWORD HandleOf(int nData) { return static_cast<DWORD>(nData) | (m_DataArray[nData].m_dwCounter << 16); }

  // Grows by the size step up to the maximum and places every label again.
  void Resize() {
    if (!(m_lpLabelArray != 0)) {
      qeliARRAY_FAILED("m_lpLabelArray!=0", qelMsgNotInitialized, qelMsgAssertionFailed);
      return;
    }
    unsigned long long nWanted = static_cast<unsigned long long>(m_dwSize) + m_dwSizeStep;
    DWORD dwNewSize = nWanted < m_dwMaxSize ? static_cast<DWORD>(nWanted) : m_dwMaxSize;
    if (!(dwNewSize > m_dwSize)) {
      qeliARRAY_FAILED("dwNewSize > m_dwSize", qelMsgOutOfRange, qelMsgAssertionFailed);
      return;
    }
    DWORD dwNewHash = FirstPrime(dwNewSize);
    qelCArray<LabelItem>* lpNewLabels = qeli::NewTracked<qelCArray<LabelItem>>();
    qelCQueue<int>* lpNewFree = qeli::NewTracked<qelCQueue<int>>();
    BYTE* lpNewFlags = static_cast<BYTE*>(qelMemAlloc(dwNewHash / 8 + 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    if (lpNewLabels) lpNewLabels->Construct(dwNewHash);
    if (lpNewFree) lpNewFree->Construct(dwNewSize);
    // The data slots grow first: when they cannot, the table stays as it was.
    if (lpNewLabels && lpNewLabels->m_lpData && lpNewFree && lpNewFree->m_lpData && lpNewFlags)
      m_DataArray.Resize(dwNewSize);
    if (m_DataArray.m_dwSize != dwNewSize) {
      qeli::DeleteTracked(lpNewLabels);
      qeli::DeleteTracked(lpNewFree);
      qelMemFree(lpNewFlags);
      return;
    }
    std::memset(static_cast<void*>(m_DataArray.m_lpData + m_dwSize), 0,
                static_cast<size_t>(dwNewSize - m_dwSize) * sizeof(DataItem));

    // The statistics restart with the new label array.
    m_lpDiagFlags = static_cast<BYTE*>(qelMemFree(m_lpDiagFlags));
    m_lpDiagFlags = lpNewFlags;
    std::memset(m_lpDiagFlags, 0, dwNewHash / 8 + 1);
    m_DiagArray.FillByte(0);

    while (!m_lpDataFree->IsEmpty()) lpNewFree->Push(m_lpDataFree->Pop());
    for (DWORD i = m_dwSize; i < dwNewSize; ++i) lpNewFree->Push(static_cast<int>(i));
    qeli::DeleteTracked(m_lpDataFree);
    m_lpDataFree = lpNewFree;
    m_dwSize = dwNewSize;
    m_nFindPos = -3;

    qelCArray<LabelItem>* lpOldLabels = m_lpLabelArray;
    lpNewLabels->FillByte(0);
    m_lpLabelArray = lpNewLabels;
    m_dwHashSize = dwNewHash;
    for (DWORD i = 0; i < lpOldLabels->m_dwSize; ++i) {
      const LabelItem Old = lpOldLabels->m_lpData[i];
      if (!Old.m_lpszLabel) continue;
      int nPos = -1;
      int nCtrlPos = GetPos(Old.m_nHash, Old.m_lpszLabel, &nPos);
      if (!(nCtrlPos == -1)) qeliARRAY_FAILED("nCtrlPos==-1", qelMsgHashDuplicateLabel, qelMsgAssertionFailed);
      if (nCtrlPos != -1 || nPos < 0) continue;
      (*m_lpLabelArray)[nPos] = Old;
      m_DataArray[Old.m_nData].m_nLabel = nPos;
    }
    qeli::DeleteTracked(lpOldLabels);
  }

  void WriteStatistics() {
    if (!m_DiagArray.m_lpData) return;
    unsigned long c[8];
    unsigned long long nTotal = 0;
    for (int i = 0; i < 8; ++i) nTotal += c[i] = m_DiagArray[i];
    double P[8];
    for (int i = 0; i < 8; ++i) P[i] = nTotal ? c[i] * 100.0 / static_cast<double>(nTotal) : 0.0;
    char szLine[512];
    int n = std::snprintf(szLine, sizeof szLine, "qelCHashArray '%s' efficiency:", m_lpszName);
    for (int i = 1; i < 8 && n >= 0 && static_cast<size_t>(n) < sizeof szLine; ++i)
      n += std::snprintf(szLine + n, sizeof szLine - n, " %05.2f", P[i]);
    if (n >= 0 && static_cast<size_t>(n) < sizeof szLine)
      std::snprintf(szLine + n, sizeof szLine - n, " .. %05.2f %%", P[0]);
    qelLOG('S', "%s", szLine);
    if (nTotal > 0) {
      double dShoots = c[0] * 8.0;
      for (int i = 1; i < 8; ++i) dShoots += c[i] * static_cast<double>(i);
      // A table that cannot grow measures its usage against its own size.
      DWORD dwLimit = m_dwMaxSize ? m_dwMaxSize : m_dwSize;
      qelLOG('S', "qelCHashArray '%s' avg. shoot number: %05.2f, max usage: %05.2f%%", m_lpszName,
             dShoots / static_cast<double>(nTotal), dwLimit ? m_dwMaxUsed * 100.0 / dwLimit : 0.0);
    }
  }
};
