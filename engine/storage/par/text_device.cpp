// The reads every text-holding device shares, and the refused writes of the read-only
// ones: each device adds only its check of the section and key and its look-up.
#include "korvel_Par.h"

// Answers typed reads for devices that hold their values as text. Each read first runs
// CheckSectionAndKey, then FindText, and passes the raw text with a found flag to the matching
// TextTo conversion, which also receives the default or the destination. The look-up is skipped
// when the check fails. The setters run the same check but end in RefuseWrite, so a device that
// can be written has to replace them.
std::string qelCParTextDevice::GetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault,
                                         int* lpfFound) {
  std::string raw;
  int have = CheckSectionAndKey(lpszSection, lpszKey) && FindText(lpszSection, lpszKey, raw);
  return TextToString(have, raw, lpszSection, lpszKey, lpszDefault, lpfFound, m_lpszDeviceName);
}

LONG qelCParTextDevice::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound) {
  std::string raw;
  // The flag travels beside the text because an empty raw alone could mean either a missing value
  // or a stored empty one.
  int have = CheckSectionAndKey(lpszSection, lpszKey) && FindText(lpszSection, lpszKey, raw);
  return TextToInt(have, raw, lpszSection, lpszKey, nDefault, lpfFound, m_lpszDeviceName);
}

float qelCParTextDevice::GetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flDefault, int* lpfFound) {
  std::string raw;
  int have = CheckSectionAndKey(lpszSection, lpszKey) && FindText(lpszSection, lpszKey, raw);
  return TextToFloat(have, raw, lpszSection, lpszKey, flDefault, lpfFound, m_lpszDeviceName);
}

int qelCParTextDevice::GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  // The buffer arguments are checked before the look-up, so a bad call ends without searching the
  // device.
  if (!CheckSectionAndKey(lpszSection, lpszKey) || !CheckBinaryArgs(lpbDest, lpdwSize)) return 0;
  std::string raw;
  int have = FindText(lpszSection, lpszKey, raw);
  return TextToBinary(have, raw, lpszSection, lpszKey, lpbDest, lpdwSize, m_lpszDeviceName);
}

int qelCParTextDevice::Exists(LPCSTR lpszSection, LPCSTR lpszKey) {
  std::string raw;
  // Presence alone counts: the text is fetched and dropped without being converted, so its form
  // does not matter.
  return CheckSectionAndKey(lpszSection, lpszKey) && FindText(lpszSection, lpszKey, raw);
}

int qelCParTextDevice::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR) {
  // The result is ignored on purpose of the check's own report: the write is refused whether or
  // not the key is valid.
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParTextDevice::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParTextDevice::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}

int qelCParTextDevice::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void*, DWORD) {
  CheckSectionAndKey(lpszSection, lpszKey);
  return RefuseWrite();
}
