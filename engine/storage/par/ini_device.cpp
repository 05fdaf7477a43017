// The ini-file device: parameters as entries of a private-profile file.
#include <cstdio>

#include "korvel_File.h"
#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_checks.h"
#include "platform/files.h"
#include "profile_file.h"

namespace {

// Reads and writes parameters in an ini file that must already be there. Initialize fixes two
// paths, one that opens for reading and one that opens for update, and an empty path makes the
// operations that need it return 0. Reads go through FindText to the profile reader; the setters
// turn their value into text and pass it through _SetString to the profile writer. The device
// keeps the paths but no open file, so a read sees what the file holds at that moment.
bool Opens(const std::string& path, const char* mode) {
  if (!plat::FileExists(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Where the file opens in that mode: a relative name is looked for as the engine's
// files are, in the working folder (and a file object's search paths) first, then in
// the per-user configuration folder, where this system's ini files live; backslashes
// separate folders. "" when it opens nowhere.
std::string Locate(LPCSTR lpszFileName, UINT nMode, const char* lpszMode) {
  // An absolute name is tried just where it points; the search and the configuration folder serve
  // relative names.
  if (qelCFile::IsFileNameAbsolute(lpszFileName)) {
    std::string path = plat::NativePath(lpszFileName);
    return Opens(path, lpszMode) ? path : std::string();
  }
  {
    qelCFile file;
    if (file.Open(lpszFileName, nMode | CFile::shareDenyNone, nullptr, qelCFile::SEARCH_YES)) {
      std::string path = plat::NativePath(file.GetOpenedFileName());
      file.Close();
      // A folder of that name is no ini file.
      if (plat::FileExists(path)) return path;
    }
  }
  // The name is appended as it stands, subfolder included: "default\demo.ini" is looked for in the
  // folder "default" below the configuration folder.
  std::string path = plat::NativePath(plat::ConfigFolder(false) + lpszFileName);
  return Opens(path, lpszMode) ? path : std::string();
}

}  // namespace

// READ alone makes the store's setters pass this device over, even though Initialize looks for a
// writable path as well.
qelCParIni::qelCParIni(int fMustExist) : qelCParTextDevice("INI file") {
  SetFlag(READ);
  std::string name = qelString("%s\\%s", qelCPar::GetApplicationSubName().c_str(),
                               qelCPar::GetApplicationName().c_str());
  Initialize(name.c_str(), fMustExist);
}

qelCParIni::qelCParIni(LPCSTR lpszFileName, int fMustExist) : qelCParTextDevice("INI file") {
  SetFlag(READWRITE);
  Initialize(lpszFileName, fMustExist);
}

void qelCParIni::Initialize(LPCSTR lpszFileName, int fMustExist) {
  m_szReadFileName.clear();
  m_szWriteFileName.clear();
  if (lpszFileName && *lpszFileName) {
    // The two lookups are independent: a file that can be read but not updated gives a read path
    // and, if no writable one turns up further on, an empty write path.
    m_szReadFileName = Locate(lpszFileName, CFile::modeRead, "rb");
    // An existing file only: nothing is created.
    m_szWriteFileName = Locate(lpszFileName, CFile::modeReadWrite, "r+b");
  }
  // One of the two paths is enough here. With fMustExist 0 a missing file is accepted without a
  // report and the device simply finds nothing.
  if (fMustExist)
    qelCHECK_TEXT(!m_szReadFileName.empty() || !m_szWriteFileName.empty(),
                  "m_szReadFileName.GetLength()>0||m_szWriteFileName.GetLength()>0",
                  "Cannot open INI file either for reading nor writing", qelMsgAssertionFailed);
}

// A null section or key is refused; an empty section is accepted without a report.
int qelCParIni::CheckSectionAndKey(LPCSTR lpszSection, LPCSTR lpszKey) const {
  if (!qeliPARCHECK(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

int qelCParIni::FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  strValue.clear();
  if (m_szReadFileName.empty()) return 0;
  if (!qel_profile::ReadEntry(m_szReadFileName, lpszSection, lpszKey, strValue)) strValue.clear();
  // An entry written as "width=" reads as an empty text and counts as missing, so a lookup in the
  // store can go on to the next device.
  return !strValue.empty();
}

int qelCParIni::_SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText) {
  // A null text has to stop here, because WriteEntry takes a null value as an order to remove the
  // entry.
  if (m_szWriteFileName.empty() || !lpszText) return 0;
  return qel_profile::WriteEntry(m_szWriteFileName, lpszSection, lpszKey, lpszText);
}

int qelCParIni::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  std::string text;
  // The && keeps the file untouched when the conversion fails; the other setters rely on the same
  // order.
  return StringToAuxFormat(lpszValue, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

int qelCParIni::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  std::string text;
  return IntegerToAuxFormat(nValue, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

int qelCParIni::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  std::string text;
  return FloatToAuxFormat(flValue, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

int qelCParIni::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  if (!qeliPARCHECK(lpbSource != nullptr, "lpbSource!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!qeliPARCHECK(dwSize > 0, "dwSize>0", nullptr, qelMsgInvalidParameter)) return 0;
  std::string text;
  return BinaryToAuxFormat(lpbSource, dwSize, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

// A null key is not refused, since it removes the whole section with its header. If the file can
// be read, an entry or section that is not there also gives 1, as there is nothing to remove.
int qelCParIni::Delete(LPCSTR lpszSection, LPCSTR lpszKey) {
  if (!qeliPARCHECK(lpszSection != nullptr, "lpszSection!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (m_szWriteFileName.empty()) return 0;
  return qel_profile::WriteEntry(m_szWriteFileName, lpszSection, lpszKey, nullptr);
}
