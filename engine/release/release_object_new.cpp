// Engine objects of the release flavour: a fixed tracked block with no source id.
#include <new>

#include "korvel_Memory.h"
#include "korvel_Object.h"

void* qelCObject::operator new(std::size_t nSize) {
  void* p = qelsidqelMemAlloc(static_cast<DWORD>(nSize), qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  // A new-expression must never see null.
  if (!p) throw std::bad_alloc();
  return p;
}
