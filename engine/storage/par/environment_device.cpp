// The environment device: the variable "section\key" holds the parameter.
#include <cstdlib>

#include "korvel_Par.h"
#include "par_checks.h"

namespace {
const char kDevice[] = "ENVIRONMENT";
}

qelCParEnv::qelCParEnv() { SetFlag(READ); }

int qelCParEnv::CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const {
  qelCHECK_TEXT(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter);
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

std::string qelCParEnv::MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey) {
  std::string label = lpszSection ? lpszSection : "";
  label += '\\';
  if (lpszKey) label += lpszKey;
  return label;
}

int qelCParEnv::Lookup(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) const {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  const char* value = std::getenv(MakeLabel(lpszSection, lpszKey).c_str());
  if (!value) return 0;
  strValue = value;
  return 1;
}

std::string qelCParEnv::GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault, int* lpfFound) {
  std::string raw;
  int have = Lookup(lpszSection, lpszKey, raw);
  return TextToString(have, raw, lpszSection, lpszKey, lpszDefault, lpfFound, kDevice);
}

LONG qelCParEnv::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound) {
  std::string raw;
  int have = Lookup(lpszSection, lpszKey, raw);
  return TextToInt(have, raw, lpszSection, lpszKey, nDefault, lpfFound, kDevice);
}

float qelCParEnv::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound) {
  std::string raw;
  int have = Lookup(lpszSection, lpszKey, raw);
  return TextToFloat(have, raw, lpszSection, lpszKey, flDefault, lpfFound, kDevice);
}

int qelCParEnv::GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  if (!CheckSectionAndKey(lpszSection, lpszKey) || !CheckBinaryArgs(lpbDest, lpdwSize)) return 0;
  std::string raw;
  int have = Lookup(lpszSection, lpszKey, raw);
  return TextToBinary(have, raw, lpszSection, lpszKey, lpbDest, lpdwSize, kDevice);
}

int qelCParEnv::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParEnv::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParEnv::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParEnv::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void*, DWORD) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParEnv::Exists(LPCSTR lpszSection, LPCSTR lpszKey) {
  std::string raw;
  return Lookup(lpszSection, lpszKey, raw);
}
