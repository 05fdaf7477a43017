// Source ids: the short location text and the validity test.
#include <cstdio>
#include <cstring>

#include "korvel_Diag.h"
#include "korvel_String.h"
#include "platform/process.h"

void qelSID::GetFileLine(char* buffer, unsigned size) const {
  if (!buffer || size == 0) return;
  char name[MAX_PATH] = "<Invalid LPCSTR m_lpszFile>";
  // Name and extension only, without drive and folders.
  if (plat::IsReadableString(m_lpszFile)) qelStrMakePath(name, nullptr, nullptr, m_lpszFile, m_lpszFile);
  std::snprintf(buffer, size, "%s(%u)", name, static_cast<unsigned>(m_nLine));
}

bool qelSID::IsValid() const {
  return plat::IsReadableString(m_lpszFile) && plat::IsReadableString(m_lpszDateTime) &&
         m_nLine != 0 && m_nKind != 0;
}

#if defined(QEL_DIAGNOSTIC)
qelCDiag qelCDiag::Create(qelSID where) {
  qelCDiag d;
  d.m_idWhere = where;
  return d;
}
#endif
