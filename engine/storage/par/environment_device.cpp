// The environment device: the variable "section\key" holds the parameter.
#include <cstdlib>

#include "korvel_Par.h"
#include "par_checks.h"

// Looks a parameter up in the process environment at the moment of the call, under the variable
// name that MakeLabel joins from section and key. Nothing is cached, so a changed variable shows
// at the next lookup.
qelCParEnv::qelCParEnv() : qelCParTextDevice("ENVIRONMENT") { SetFlag(READ); }

int qelCParEnv::CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const {
  qelCHECK_TEXT(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter);
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

std::string qelCParEnv::MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey) {
  // A null section leaves "\key" as the name; no default section is put in.
  std::string label = lpszSection ? lpszSection : "";
  label += '\\';
  if (lpszKey) label += lpszKey;
  return label;
}

int qelCParEnv::FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  const char* value = std::getenv(MakeLabel(lpszSection, lpszKey).c_str());
  // A variable set to an empty text still counts as found; an unset one gives 0.
  if (!value) return 0;
  strValue = value;
  return 1;
}
