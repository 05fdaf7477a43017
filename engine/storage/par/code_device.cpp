// The devices over the code parameters: one reads the overrides, one the defaults.
#include "korvel_Par.h"
#include "par_checks.h"

qelCParCode::qelCParCode(int nCodeParType) : qelCParTextDevice("CODE"), m_nCodeParType(nCodeParType) {
  SetFlag(READ);
}

int qelCParCode::CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const {
  qelCHECK_TEXT(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter);
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

int qelCParCode::FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  if (!lpszSection) lpszSection = "";
  for (const qelCCodeParameter* p = qelCCodeParameter::Walk(nullptr); p; p = qelCCodeParameter::Walk(p)) {
    if (p->m_dwType != static_cast<DWORD>(m_nCodeParType)) continue;
    // A declaration with a missing text was reported when it was made; it matches nothing.
    if (!p->m_lpszSection || !p->m_lpszName || !p->m_lpszValue) continue;
    if (qeliParSameName(p->m_lpszSection, lpszSection) && qeliParSameName(p->m_lpszName, lpszKey)) {
      strValue = p->m_lpszValue;
      return 1;
    }
  }
  return 0;
}
