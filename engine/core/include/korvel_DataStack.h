// A growable byte store: elements are appended one after another and found again
// by their offsets.
#pragma once
#include "korvel_Base.h"

// What Add returns when the store could not take the bytes.
constexpr DWORD qelDATASTACK_NOOFFSET = 0xFFFFFFFFu;
// The most bytes one store holds: what a single tracked block can still grow to.
constexpr DWORD qelDATASTACK_MAXSIZE = 0x0FF00000u;

class QEL_API qelCDataStack {
 public:
  // An empty store: a resizeable tracked block of size 0.
  qelCDataStack();
  ~qelCDataStack();
  qelCDataStack(const qelCDataStack&) = delete;
  qelCDataStack& operator=(const qelCDataStack&) = delete;

  // Appends dwSize bytes (zeros when lpData is null) and counts one element.
  // Returns the offset of the copy, or qelDATASTACK_NOOFFSET (the store unchanged)
  // when it cannot grow. The store may move: pointers into it do not survive an
  // Add, offsets do.
  DWORD Add(const void* lpData, DWORD dwSize);
  // Shrinks the block to 1 byte and forgets every element.
  void Empty();

  BYTE* GetData() const { return m_lpbDataPointer; }
  DWORD GetSize() const { return m_dwDataSize; }
  DWORD GetCount() const { return m_dwElementsNum; }

  BYTE* m_lpbDataPointer;
  DWORD m_dwDataSize;
  DWORD m_dwElementsNum;
};
