// The devices over the code parameters: one reads the overrides, one the defaults.
#include "korvel_Par.h"
#include "par_checks.h"

namespace {
const char kDevice[] = "CODE";
}

qelCParCode::qelCParCode(int nCodeParType) : m_nCodeParType(nCodeParType) { SetFlag(READ); }

int qelCParCode::CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const {
  qelCHECK_TEXT(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter);
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

int qelCParCode::GetCodeParValue(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) const {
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

std::string qelCParCode::GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault, int* lpfFound) {
  std::string raw;
  int have = CheckSectionAndKey(lpszSection, lpszKey) && GetCodeParValue(lpszSection, lpszKey, raw);
  return TextToString(have, raw, lpszSection, lpszKey, lpszDefault, lpfFound, kDevice);
}

LONG qelCParCode::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound) {
  std::string raw;
  int have = CheckSectionAndKey(lpszSection, lpszKey) && GetCodeParValue(lpszSection, lpszKey, raw);
  return TextToInt(have, raw, lpszSection, lpszKey, nDefault, lpfFound, kDevice);
}

float qelCParCode::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound) {
  std::string raw;
  int have = CheckSectionAndKey(lpszSection, lpszKey) && GetCodeParValue(lpszSection, lpszKey, raw);
  return TextToFloat(have, raw, lpszSection, lpszKey, flDefault, lpfFound, kDevice);
}

int qelCParCode::GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  if (!CheckSectionAndKey(lpszSection, lpszKey) || !CheckBinaryArgs(lpbDest, lpdwSize)) return 0;
  std::string raw;
  int have = GetCodeParValue(lpszSection, lpszKey, raw);
  return TextToBinary(have, raw, lpszSection, lpszKey, lpbDest, lpdwSize, kDevice);
}

int qelCParCode::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParCode::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParCode::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParCode::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void*, DWORD) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParCode::Exists(LPCSTR lpszSection, LPCSTR lpszKey) {
  std::string raw;
  return CheckSectionAndKey(lpszSection, lpszKey) && GetCodeParValue(lpszSection, lpszKey, raw);
}
