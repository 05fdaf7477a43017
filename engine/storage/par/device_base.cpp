// What every parameter device shares: the reading steps over a raw text, the
// data-type report and the refusal of writes by read-only devices.
#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_checks.h"

// Turns the raw text that a device has found into the requested type, or falls back when that
// cannot be done. The TextTo methods look at fHave first: without a text they fall back silently,
// while a text that does not convert goes through ReportDataType before the fallback. The outcome
// travels in the found flag, or for binary data in the return value.
qelCParBase::~qelCParBase() = default;

// Section and key may be null and are then printed as empty; device and type go into the format as
// they are, so callers must pass real texts.
void qelCParBase::ReportDataType(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDevice, LPCSTR lpszType) {
#if defined(QEL_DIAGNOSTIC)
  std::string desc = qelString(
      "Different data type or syntax error occured while examining data under key %s\\%s in the %s "
      "(you have requested %s data type)",
      lpszSection ? lpszSection : "", lpszKey ? lpszKey : "", lpszDevice, lpszType);
  qelCHECK_TEXT(false, "(0)", desc.c_str(), qelMsgAssertionFailed);
#else
  (void)lpszSection, (void)lpszKey, (void)lpszDevice, (void)lpszType;
#endif
}

int qelCParBase::RefuseWrite() {
  qelCHECK_TEXT(false, "0", qelMsgIllegalOperation, qelMsgAssertionFailed);
  return 0;
}

// The first null pointer ends the check with 0. The size that lpdwSize points to is not looked at
// here.
int qelCParBase::CheckBinaryArgs(const void* lpbDest, const DWORD* lpdwSize) {
  if (!qeliPARCHECK(lpbDest != nullptr, "lpbDest!=0", nullptr, qelMsgInvalidParameter)) return 0;
  return qeliPARCHECK(lpdwSize != nullptr, "lpdwSize!=0", nullptr, qelMsgInvalidParameter);
}

std::string qelCParBase::TextToString(int fHave, const std::string& strRaw, LPCSTR lpszSection,
                                      LPCSTR lpszKey, LPCSTR lpszDefault, int* lpfFound, LPCSTR lpszDevice) {
  std::string value;
  if (fHave) {
    if (AuxFormatToString(strRaw.c_str(), value)) {
      if (lpfFound) *lpfFound = 1;
      return value;
    }
    ReportDataType(lpszSection, lpszKey, lpszDevice, "STRING");
  }
  // Missing and malformed texts end here alike, so a caller that must tell the default from a
  // stored value has to pass lpfFound; others may pass null.
  if (lpfFound) *lpfFound = 0;
  return lpszDefault ? lpszDefault : "";
}

LONG qelCParBase::TextToInt(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                            LONG nDefault, int* lpfFound, LPCSTR lpszDevice) {
  if (fHave) {
    // The conversion writes to a local, so one that fails halfway cannot alter the default that is
    // returned.
    LONG value = 0;
    if (AuxFormatToInteger(strRaw.c_str(), &value)) {
      if (lpfFound) *lpfFound = 1;
      return value;
    }
    ReportDataType(lpszSection, lpszKey, lpszDevice, "INTEGER");
  }
  if (lpfFound) *lpfFound = 0;
  return nDefault;
}

float qelCParBase::TextToFloat(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                               float flDefault, int* lpfFound, LPCSTR lpszDevice) {
  if (fHave) {
    float value = 0;
    if (AuxFormatToFloat(strRaw.c_str(), &value)) {
      if (lpfFound) *lpfFound = 1;
      return value;
    }
    ReportDataType(lpszSection, lpszKey, lpszDevice, "FLOAT");
  }
  if (lpfFound) *lpfFound = 0;
  return flDefault;
}

int qelCParBase::TextToBinary(int fHave, const std::string& strRaw, LPCSTR lpszSection, LPCSTR lpszKey,
                              void* lpbDest, DWORD* lpdwSize, LPCSTR lpszDevice) {
  // Binary data has no default: a missing text ends here without a report and leaves lpbDest and
  // lpdwSize untouched.
  if (!fHave) return 0;
  if (AuxFormatToBinary(strRaw.c_str(), lpbDest, lpdwSize)) return 1;
  ReportDataType(lpszSection, lpszKey, lpszDevice, "BINARY");
  return 0;
}
