#include <cstdio>
#include <cstring>

#include "korvel_Diag.h"
#include "platform/process.h"

void qelSID::GetFileLine(char* buffer, unsigned size) const {
  if (!buffer || size == 0) return;
  const char* name = "<Invalid LPCSTR m_lpszFile>";
  if (plat::IsReadableString(m_lpszFile)) {
    // Name and extension only: everything after the last folder separator.
    name = m_lpszFile;
    for (const char* p = m_lpszFile; *p; ++p)
      if (*p == '/' || *p == '\\' || *p == ':') name = p + 1;
  }
  std::snprintf(buffer, size, "%s(%u)", name, static_cast<unsigned>(m_nLine));
}

bool qelSID::IsValid() const {
  return plat::IsReadableString(m_lpszFile) && plat::IsReadableString(m_lpszDateTime) &&
         m_nLine != 0 && m_nKind != 0;
}

qelCDiag qelCDiag::Create(qelSID where) {
  qelCDiag d;
  d.m_idWhere = where;
  return d;
}
