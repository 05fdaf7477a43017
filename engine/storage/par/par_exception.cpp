// The exception type of the parameter module.
#include <cstring>

#include "korvel_Par.h"

// Carries a cause code of the parameter module and turns it into a message text. The class
// descriptor links to the one of CException as its base, and GetRuntimeClass hands it out for type
// tests at run time.
const CRuntimeClass qelCParException::classqelCParException = {
    "qelCParException", sizeof(qelCParException), &CException::classCException};

qelCParException::qelCParException(unsigned nCause) : m_cause(nCause) {
  qelCHECK_TEXT(nCause > _FIRST && nCause < _LAST, "nCause>_FIRST&&nCause<_LAST", nullptr,
                qelMsgInvalidParameter);
}

const CRuntimeClass* qelCParException::GetRuntimeClass() const { return &classqelCParException; }

BOOL qelCParException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT*) const {
  LPCSTR text = "qelCParException: Undefined error.";
  if (m_cause == UNSPECIFIED) text = "qelCParException: Unspecified error.";
  if (m_cause == CANNOTOPENINIFILE)
    text = "qelCParException: Cannot open ini file (either for writing nor reading).";
  if (lpszError && nMaxError) {
    std::size_t n = std::strlen(text);
    // nMaxError counts the terminator: with 10, at most nine characters and the zero are written.
    // The test for zero above keeps nMaxError - 1 from wrapping.
    if (n > nMaxError - 1) n = nMaxError - 1;
    std::memcpy(lpszError, text, n);
    lpszError[n] = 0;
  }
  return 1;
}
