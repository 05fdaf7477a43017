/*
 * Provides a runtime type check built on static class records, plus disposal and reporting for
 * exceptions. IsKindOf climbs the base links by address, and ReportError shows the text from
 * GetErrorMessage, or a fixed one if there is none.
 */
#include "platform/class_library.h"

#include "platform/process.h"

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), nullptr};
const CRuntimeClass CException::classCException = {"CException", sizeof(CException),
                                                   &CObject::classCObject};

// A class counts as derived from itself; a null base gives false.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return true;
  return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

const CRuntimeClass* CException::GetRuntimeClass() const { return &classCException; }

// The object may be gone afterwards, so the caller must not touch it again.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (error && maxError) *error = 0;
  return 0;
}

int CException::ReportError(UINT type, UINT) {
  char text[4096];
  if (!GetErrorMessage(text, sizeof text, nullptr) || !*text)
    return win::MessageBox(nullptr, "No error message is available.", plat::ProgramName().c_str(), type);
  return win::MessageBox(nullptr, text, plat::ProgramName().c_str(), type);
}
