// The library-wide store, its shortcuts, and the application name and sub-name.
#include <cstring>

#include "korvel_Par.h"
#include "par_checks.h"
#include "par_names.h"

// Holds the process-wide application names and the pointer to the default store, and forwards the
// static shortcuts to that store. The names start empty and are replaced as a pair by
// Reinitialize, which must run before the name getters are used. The pointer starts null and is
// only read here; Default raises a check when it is unset, and the shortcuts then fall back to an
// empty or zero result.
char g_szParApplicationName[1024];
char g_szParApplicationSubname[1024];
qelCPar* g_lpParDefault = nullptr;

// The buffer is taken by reference to an array so that sizeof gives 1024 and not the size of a
// pointer. A text of 1500 characters keeps its first 1023 and gets its terminator at index 1023.
// Null is stored as an empty name.
void qeliParStoreName(char (&buffer)[1024], const char* lpszText) {
  std::size_t n = lpszText ? std::strlen(lpszText) : 0;
  if (n > sizeof buffer - 1) n = sizeof buffer - 1;
  if (n) std::memcpy(buffer, lpszText, n);
  buffer[n] = 0;
}

// Can return null when execution goes on after the check, so the shortcuts test the result before
// using it.
qelCPar* qelCPar::Default() {
  qelCHECK_TEXT(g_lpParDefault != nullptr, "m_lpDefault != 0", "Global parameter device qelPar does not exist",
                qelMsgAssertionFailed);
  return g_lpParDefault;
}

std::string qelCPar::DefaultGetString(LPCSTR lpszSection, LPCSTR lpszKey) {
  qelCPar* store = Default();
  return store ? store->GetString(lpszSection, lpszKey) : std::string();
}

LONG qelCPar::DefaultGetInt(LPCSTR lpszSection, LPCSTR lpszKey) {
  qelCPar* store = Default();
  return store ? store->GetInt(lpszSection, lpszKey) : 0;
}

float qelCPar::DefaultGetFloat(LPCSTR lpszSection, LPCSTR lpszKey) {
  qelCPar* store = Default();
  return store ? store->GetFloat(lpszSection, lpszKey) : 0.0f;
}

int qelCPar::DefaultGetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  qelCPar* store = Default();
  if (store) return store->GetBinary(lpszSection, lpszKey, lpbDest, lpdwSize);
  // Without a store the size still has to say that no bytes were delivered, as the caller set it
  // to the room in its buffer.
  if (lpdwSize) *lpdwSize = 0;
  return 0;
}

int qelCPar::DefaultSetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  qelCPar* store = Default();
  return store ? store->SetString(lpszSection, lpszKey, lpszValue) : 0;
}

int qelCPar::DefaultSetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) {
  qelCPar* store = Default();
  return store ? store->SetInt(lpszSection, lpszKey, nValue) : 0;
}

int qelCPar::DefaultSetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) {
  qelCPar* store = Default();
  return store ? store->SetFloat(lpszSection, lpszKey, flValue) : 0;
}

int qelCPar::DefaultSetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) {
  qelCPar* store = Default();
  return store ? store->SetBinary(lpszSection, lpszKey, lpbSource, dwSize) : 0;
}

// Returns a copy, so a text already handed out is not changed by a later Reinitialize.
std::string qelCPar::GetApplicationName() {
  qelCHECK_TEXT(g_szParApplicationName[0] != 0, "(int)strlen(m_lpszApplicationName)>0",
                "Invalid application name specified (check qelAPPLICATION macro)", qelMsgNoApplicationName);
  return g_szParApplicationName;
}

std::string qelCPar::GetApplicationSubName() {
  qelCHECK_TEXT(g_szParApplicationSubname[0] != 0, "(int)strlen(m_lpszApplicationSubname)>0",
                "Invalid application subname specified (check qelAPPLICATION macro)", qelMsgNoApplicationName);
  return g_szParApplicationSubname;
}

void qelCPar::Reinitialize(LPCSTR lpszApplicationName, LPCSTR lpszApplicationSubname) {
  bool ok = qeliPARCHECK(lpszApplicationName != nullptr, "lpszApplicationName!=0", nullptr, qelMsgInvalidParameter);
  // Each check stands before the && so that it runs even when an earlier one failed, and all bad
  // arguments are reported in one call.
  ok = qeliPARCHECK(lpszApplicationSubname != nullptr, "lpszApplicationSubname!=0", nullptr,
                    qelMsgInvalidParameter) &&
       ok;
  // Null passes this test because it was reported above; that also keeps the pointer from being
  // read.
  ok = qeliPARCHECK(!lpszApplicationName || *lpszApplicationName, "(int)strlen(lpszApplicationName)>0", nullptr,
                    qelMsgInvalidParameter) &&
       ok;
  ok = qeliPARCHECK(!lpszApplicationSubname || *lpszApplicationSubname, "(int)strlen(lpszApplicationSubname)>0",
                    nullptr, qelMsgInvalidParameter) &&
       ok;
  // Both names are stored or neither is, so a bad sub-name cannot leave a new name beside an old
  // sub-name.
  if (!ok) return;  // the names in use stay
  qeliParStoreName(g_szParApplicationName, lpszApplicationName);
  qeliParStoreName(g_szParApplicationSubname, lpszApplicationSubname);
}
