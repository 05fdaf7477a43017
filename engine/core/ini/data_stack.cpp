// The growable byte store behind the ini reader's values and the volume directories.
#include <cstring>

#include "korvel_DataStack.h"
#include "korvel_Memory.h"

qelCDataStack::qelCDataStack()
    : m_lpbDataPointer(static_cast<BYTE*>(qelMemAlloc(0, qelMEMRESIZEABLE, qelMEMDEFAULT, qelMEMDEFAULT))),
      m_dwDataSize(0),
      m_dwElementsNum(0) {}

qelCDataStack::~qelCDataStack() { m_lpbDataPointer = static_cast<BYTE*>(qelMemFree(m_lpbDataPointer)); }

DWORD qelCDataStack::Add(const void* lpData, DWORD dwSize) {
  // Checked before the sum is formed, so that a huge size cannot wrap around.
  if (dwSize > qelDATASTACK_MAXSIZE - m_dwDataSize) {
    qelLOG('E', "qelCDataStack: %lu more bytes do not fit beside the %lu held", static_cast<unsigned long>(dwSize),
           static_cast<unsigned long>(m_dwDataSize));
    return qelDATASTACK_NOOFFSET;
  }
  const DWORD dwOffset = m_dwDataSize;
  const DWORD dwNewSize = m_dwDataSize + dwSize;
  // A size of 0 would free the block; an empty element needs no room anyway.
  if (dwNewSize > 0) {
    void* lpNew = m_lpbDataPointer
                      ? qelMemReAlloc(m_lpbDataPointer, dwNewSize, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT)
                      : qelMemAlloc(dwNewSize, qelMEMRESIZEABLE, qelMEMDEFAULT, qelMEMDEFAULT);
    if (!lpNew) {
      qelLOG('E', "qelCDataStack: cannot grow to %lu bytes", static_cast<unsigned long>(dwNewSize));
      return qelDATASTACK_NOOFFSET;
    }
    m_lpbDataPointer = static_cast<BYTE*>(lpNew);
    if (dwSize) {
      if (lpData)
        std::memcpy(m_lpbDataPointer + dwOffset, lpData, dwSize);
      else
        std::memset(m_lpbDataPointer + dwOffset, 0, dwSize);
    }
  }
  m_dwDataSize = dwNewSize;
  ++m_dwElementsNum;
  return dwOffset;
}

void qelCDataStack::Empty() {
  if (m_lpbDataPointer) {
    if (void* lpNew = qelMemReAlloc(m_lpbDataPointer, 1, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT))
      m_lpbDataPointer = static_cast<BYTE*>(lpNew);
  }
  m_dwDataSize = 0;
  m_dwElementsNum = 0;
}
