// Code parameter declarations: static objects that link themselves into one list.
#include <cstdio>
#include <cstring>

#include "korvel_Par.h"
#include "par_checks.h"

qelCCodeParameter* qelCCodeParameter::m_lpFirst = nullptr;

namespace {

// The number's text with as many significant digits as fit the buffer, 28 at most.
void NumberText(double dValue, char (&buffer)[32]) {
  for (int digits = 28; digits > 0; --digits) {
    int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, dValue);
    if (n > 0 && n < static_cast<int>(sizeof buffer)) return;
  }
  std::snprintf(buffer, sizeof buffer, "%g", dValue);
}

}  // namespace

#if defined(QEL_DIAGNOSTIC)
qelCCodeParameter::qelCCodeParameter(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue, double dValue,
                                     DWORD dwType, qelSID idWhere)
    : m_lpszSection(lpszSection),
      m_lpszName(lpszName),
      m_lpszValue(lpszValue),
      m_dwType(dwType),
      m_idWhere(idWhere),
      m_lpNext(nullptr) {
  qelCHECK_TEXT(IsValidIdentifier(lpszSection), "IsValidIdentifier(lpszSection)", nullptr,
                qelMsgInvalidParameter);
  qelCHECK_TEXT(IsValidIdentifier(lpszName), "IsValidIdentifier(lpszName)", nullptr, qelMsgInvalidParameter);
#else
qelCCodeParameter::qelCCodeParameter(LPCSTR lpszSection, LPCSTR lpszName, LPCSTR lpszValue, double dValue,
                                     DWORD dwType)
    : m_lpszSection(lpszSection),
      m_lpszName(lpszName),
      m_lpszValue(lpszValue),
      m_dwType(dwType),
      m_lpNext(nullptr) {
#endif
  std::memset(m_chBuffer, 0, sizeof m_chBuffer);
  if (!m_lpszValue) {
    NumberText(dValue, m_chBuffer);
    m_lpszValue = m_chBuffer;
  }
  m_lpNext = m_lpFirst;
  m_lpFirst = this;
}

qelCCodeParameter::qelCCodeParameter(const qelCCodeParameter& other) : m_lpNext(nullptr) { CopyFrom(other); }

qelCCodeParameter& qelCCodeParameter::operator=(const qelCCodeParameter& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void qelCCodeParameter::CopyFrom(const qelCCodeParameter& other) {
  std::memcpy(m_chBuffer, other.m_chBuffer, sizeof m_chBuffer);
  m_lpszSection = other.m_lpszSection;
  m_lpszName = other.m_lpszName;
  // A value held in the other's buffer is held in this one's now.
  m_lpszValue = other.m_lpszValue == other.m_chBuffer ? m_chBuffer : other.m_lpszValue;
  m_dwType = other.m_dwType;
#if defined(QEL_DIAGNOSTIC)
  m_idWhere = other.m_idWhere;
#endif
}

const qelCCodeParameter* qelCCodeParameter::Walk(const qelCCodeParameter* lpPrevious) {
  return lpPrevious ? lpPrevious->m_lpNext : m_lpFirst;
}

int qelCCodeParameter::IsValidIdentifier(LPCSTR lpszText) {
  if (!lpszText) return 0;
  for (; *lpszText; ++lpszText) {
    char c = *lpszText;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return 0;
  }
  return 1;
}
