// The registry device: sections are keys below the application key, keys are values.
#include <cstring>

#include "korvel_Par.h"
#include "korvel_String.h"
#include "korvel_Tools.h"
#include "par_checks.h"

namespace {

// Stores parameters in the registry, with text and floats as string values, integers and binary
// data in their own registry types. Most operations follow one path: check the section and key,
// open the section with LockSection, do one registry call, then release with UnlockSection. Text
// reads of the base class come in through FindText, while GetInt and GetBinary are answered here
// from the typed values. LockSection leaves the application key in m_hSubBaseKey and UnlockSection
// clears it, so the two calls must be paired and must not be nested on one object.
const char kDevice[] = "REGISTRY";
// Text values are read back only below this size, terminator included.
constexpr DWORD kMaxText = 4096;

// These predefined handles are not opened by this code, so CloseKey leaves them alone. LockSection
// also uses the test to turn away a root outside these four.
bool IsRoot(HKEY key) {
  return key == win::HKEY_CLASSES_ROOT || key == win::HKEY_CURRENT_USER || key == win::HKEY_LOCAL_MACHINE ||
         key == win::HKEY_USERS;
}

// Opens or creates a key below the root; an empty path is the root itself.
HKEY OpenBelow(HKEY root, const std::string& path, int fOpenOnly) {
  // The result may therefore be the root handle itself, which is why it must be released through
  // CloseKey and not directly with qelRegClose.
  if (path.empty()) return root;
  return fOpenOnly ? qelRegOpen(root, path.c_str(), 1) : qelRegOpenCreate(root, path.c_str());
}

// Accepts null and the predefined roots without doing anything, so callers can pass on whatever
// OpenBelow gave them.
void CloseKey(HKEY key) {
  if (key && !IsRoot(key)) qelRegClose(key);
}

// A value whose line the registry file holds in a form no reader knows (the store gives it
// no type): damaged data, not a program fault, so it is logged and its default taken
// rather than raising the data-type report.
bool UnreadableValue(HKEY section, LPCSTR lpszSection, LPCSTR lpszKey) {
  DWORD type = win::REG_SZ;
  DWORD size = 0;
  // Passing no buffer asks for the type and size alone. An absent value also answers false, so
  // true means that the value exists and has no type.
  if (win::RegQueryValueEx(section, lpszKey, &type, nullptr, &size) != win::ERROR_SUCCESS || type != win::REG_NONE)
    return false;
  qelLOG('W', "REGISTRY: %s\\%s cannot be read; its default is taken", lpszSection ? lpszSection : "", lpszKey);
  return true;
}

// An empty side adds no separator: "" and "Fonts" give "Fonts", while "App" and "Fonts" give
// "App\Fonts". A path built here thus gets no leading backslash from an empty base.
std::string JoinKey(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "\\" + b;
}

}  // namespace

// The path is composed once, from the names in force at this moment. Reinitialize must have set
// them before the object is built, and a later change of names does not move this store.
qelCParReg::qelCParReg()
    : qelCParTextDevice(kDevice),
      m_szSubBaseKey(qelString("Software\\quenvar\\%s\\%s", qelCPar::GetApplicationName().c_str(),
                               qelCPar::GetApplicationSubName().c_str())),
      m_hRootKey(win::HKEY_CURRENT_USER),
      m_hSubBaseKey(nullptr) {
  SetFlag(READWRITE);
}

// A null base key becomes the empty path, which makes the root itself the application key.
// Relative paths are required, hence the check against a leading backslash.
qelCParReg::qelCParReg(HKEY hRootKey, LPCSTR lpszSubBaseKey)
    : qelCParTextDevice(kDevice),
      m_szSubBaseKey(lpszSubBaseKey ? lpszSubBaseKey : ""),
      m_hRootKey(hRootKey),
      m_hSubBaseKey(nullptr) {
  SetFlag(READWRITE);
  qelCHECK_TEXT(IsRoot(hRootKey),
                "hRootKey==(( HKEY ) 0x80000000 )||hRootKey==(( HKEY ) 0x80000001 )|| "
                "hRootKey==(( HKEY ) 0x80000002 )||hRootKey==(( HKEY ) 0x80000003 )",
                qelMsgInvalidParameter, qelMsgAssertionFailed);
  qelCHECK_TEXT(lpszSubBaseKey ? lpszSubBaseKey[0] != '\\' : 1, "((lpszSubBaseKey!=0)? lpszSubBaseKey[0]!='\\\\': 1)",
                "Sub key cannot begin with '\\' character", qelMsgAssertionFailed);
}

// The section is not examined here. The null test has to come first because the next check reads
// the first character of the key.
int qelCParReg::CheckSectionAndKey(LPCSTR, LPCSTR lpszKey) const {
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", "Registry key cannot be NULL", qelMsgAssertionFailed))
    return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", "Registry keys cannot have empty labels",
                qelMsgAssertionFailed);
  return 1;
}

// Returns the section handle, or null with nothing left open. With fOpenOnly set, missing keys
// make it fail; with 0 they are created, so reads pass 1 and writes pass 0. A null section means
// the application key.
HKEY qelCParReg::LockSection(LPCSTR lpszSection, int fOpenOnly) {
  if (!lpszSection) lpszSection = "";
  qelCHECK_TEXT(lpszSection[0] != '\\', "lpszSection[0]!='\\\\'", "Section key cannot begin with '\\' character",
                qelMsgAssertionFailed);
  // A root that failed its check is never handed to the registry.
  if (!IsRoot(m_hRootKey)) return nullptr;
  // Opened first and kept in the member, so that UnlockSection can close it together with the
  // section.
  HKEY app = OpenBelow(m_hRootKey, m_szSubBaseKey, fOpenOnly);
  if (!app) return nullptr;
  m_hSubBaseKey = app;
  // The section is opened on its own path from the root, so that the application
  // key stays open beside it.
  HKEY section = OpenBelow(m_hRootKey, JoinKey(m_szSubBaseKey, lpszSection), fOpenOnly);
  // Callers do not call UnlockSection after a null result, so the application key has to be
  // released here.
  if (!section) {
    CloseKey(m_hSubBaseKey);
    m_hSubBaseKey = nullptr;
  }
  return section;
}

// For an empty section both handles were opened separately on the same path, so closing both is
// right. If the base path is empty too, both are the root and CloseKey skips them.
void qelCParReg::UnlockSection(HKEY hSection) {
  if (!hSection) return;
  CloseKey(hSection);
  CloseKey(m_hSubBaseKey);
  m_hSubBaseKey = nullptr;
}

// Leaves strValue empty and returns 0 for a missing section, an absent value, another type or a
// text that is too long. The size is asked for first: 4095 bytes with the terminator are still
// read, 4096 are not.
int qelCParReg::FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  strValue.clear();
  HKEY section = LockSection(lpszSection, 1);
  if (!section) return 0;
  int ok = 0;
  DWORD type = win::REG_NONE;
  DWORD size = 0;
  if (lpszKey && *lpszKey && win::RegQueryValueEx(section, lpszKey, &type, nullptr, &size) == win::ERROR_SUCCESS &&
      type == win::REG_SZ && size < kMaxText) {
    char text[kMaxText];
    DWORD capacity = sizeof text;
    if (qelRegGetString(section, lpszKey, text, &capacity)) {
      strValue = text;
      ok = 1;
    }
  }
  UnlockSection(section);
  return ok;
}

// The stored size counts the terminator: "abc" is written as 4 bytes and an empty text as 1. Both
// SetString and SetFloat end here, so their values can be read back by FindText.
int qelCParReg::_SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText) {
  if (!lpszText) return 0;
  HKEY section = LockSection(lpszSection, 0);
  if (!section) return 0;
  // Through the general writer, so that an empty text is stored too.
  int ok = qeliRegSetData(section, lpszKey, lpszText, static_cast<DWORD>(std::strlen(lpszText) + 1), win::REG_SZ);
  UnlockSection(section);
  return ok;
}

LONG qelCParReg::GetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nDefault, int* lpfFound) {
  if (lpfFound) *lpfFound = 0;
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return nDefault;
  HKEY section = LockSection(lpszSection, 1);
  if (!section) return nDefault;
  LONG result = nDefault;
  DWORD value = 0;
  // The stored 32 bits are taken as signed, the reverse of the cast in SetInt: -1 is written as
  // 0xFFFFFFFF and comes back as -1.
  if (qelRegGetInt(section, lpszKey, &value)) {
    result = static_cast<LONG>(value);
    if (lpfFound) *lpfFound = 1;
  } else if (qeliRegGetData(section, lpszKey, nullptr, nullptr, win::REG_NONE) &&
             !UnreadableValue(section, lpszSection, lpszKey)) {  // another type
    ReportDataType(lpszSection, lpszKey, kDevice, "INTEGER");
  }
  // Must stay after the type report, because UnreadableValue still queries the open section.
  UnlockSection(section);
  return result;
}

int qelCParReg::GetBinary(LPCSTR lpszSection, LPCSTR lpszKey, void* lpbDest, DWORD* lpdwSize) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  if (!qeliPARCHECK(lpbDest != nullptr, "lpbDest!=0", nullptr, qelMsgInvalidParameter)) return 0;
  if (!qeliPARCHECK(lpdwSize != nullptr, "lpdwSize>0", nullptr, qelMsgInvalidParameter)) return 0;
  HKEY section = LockSection(lpszSection, 1);
  if (!section) return 0;
  // On entry *lpdwSize is the room in lpbDest, on success the number of bytes read. The room is
  // saved and the size set to 0 first, so that the failures from here on report no bytes.
  DWORD capacity = *lpdwSize;
  *lpdwSize = 0;
  int ok = 0;
  DWORD type = win::REG_NONE;
  DWORD count = 0;
  // A value larger than the buffer is not read in part: 16 bytes offered to a buffer of 8 give the
  // result 0 and the size 0.
  if (win::RegQueryValueEx(section, lpszKey, &type, nullptr, &count) == win::ERROR_SUCCESS && count <= capacity) {
    if (type != win::REG_BINARY) {
      if (!UnreadableValue(section, lpszSection, lpszKey)) ReportDataType(lpszSection, lpszKey, kDevice, "BINARY");
    } else {
      DWORD size = capacity;
      if (qelRegGetBinary(section, lpszKey, lpbDest, &size)) {
        *lpdwSize = size;
        ok = 1;
      }
    }
  }
  UnlockSection(section);
  return ok;
}

// A null value is refused by StringToAuxFormat before any key is opened or created.
int qelCParReg::SetString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  std::string text;
  return StringToAuxFormat(lpszValue, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

int qelCParReg::SetInt(LPCSTR lpszSection, LPCSTR lpszKey, LONG nValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  HKEY section = LockSection(lpszSection, 0);
  if (!section) return 0;
  int ok = qelRegSetInt(section, lpszKey, static_cast<DWORD>(nValue));
  UnlockSection(section);
  return ok;
}

// Floats are kept as text: 1.5 is stored as "1.500000", and the inherited GetFloat converts it
// back after FindText.
int qelCParReg::SetFloat(LPCSTR lpszSection, LPCSTR lpszKey, float flValue) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  std::string text;
  return FloatToAuxFormat(flValue, text) && _SetString(lpszSection, lpszKey, text.c_str());
}

int qelCParReg::SetBinary(LPCSTR lpszSection, LPCSTR lpszKey, const void* lpbSource, DWORD dwSize) {
  if (!CheckSectionAndKey(lpszSection, lpszKey)) return 0;
  HKEY section = LockSection(lpszSection, 0);
  if (!section) return 0;
  int ok = qelRegSetBinary(section, lpszKey, lpbSource, dwSize);
  UnlockSection(section);
  return ok;
}

int qelCParReg::Exists(LPCSTR lpszSection, LPCSTR lpszKey) {
  if (!CheckSectionAndKey(lpszSection, lpszKey) || !IsRoot(m_hRootKey)) return 0;
  std::string path = JoinKey(m_szSubBaseKey, qelString("%s\\%s", lpszSection ? lpszSection : "", lpszKey));
  HKEY key = qelRegOpen(m_hRootKey, path.c_str(), 0);
  if (!key) return 0;
  CloseKey(key);
  return 1;
}

// The arguments choose what goes: section and key delete one value, a section alone deletes that
// key, and two nulls delete the application key. A key without a section is ambiguous and is
// refused.
int qelCParReg::Delete(LPCSTR lpszSection, LPCSTR lpszKey) {
  if (!qeliPARCHECK(lpszSection != nullptr || lpszKey == nullptr, "lpszSection!=0||lpszKey==0",
                    qelMsgInvalidParameter, qelMsgAssertionFailed))
    return 0;
  if (lpszSection && lpszKey) {
    HKEY section = LockSection(lpszSection, 0);
    if (!section) return 0;
    int ok = qelRegDeleteVar(section, lpszKey);
    UnlockSection(section);
    return ok;
  }
  if (lpszSection) {
    // The empty section gives a handle to the application key, from which the section is deleted
    // by its relative name.
    HKEY app = LockSection("", 0);
    if (!app) return 0;
    int ok = qelRegDeleteKey(app, lpszSection);
    UnlockSection(app);
    return ok;
  }
  // Neither: the application key itself, deleted from its parent.
  if (!IsRoot(m_hRootKey) || m_szSubBaseKey.empty()) return 0;
  // For "Software\a\b" the last backslash is at 10, so the parent is "Software\a" and the leaf
  // "b". Without a backslash the parent is the root and the whole path is the leaf. An empty base
  // path was refused above, since it would leave no name to delete.
  size_t slash = m_szSubBaseKey.rfind('\\');
  std::string parentPath = slash == std::string::npos ? std::string() : m_szSubBaseKey.substr(0, slash);
  std::string leaf = slash == std::string::npos ? m_szSubBaseKey : m_szSubBaseKey.substr(slash + 1);
  HKEY parent = OpenBelow(m_hRootKey, parentPath, 1);
  if (!parent) return 0;
  int ok = qelRegDeleteKey(parent, leaf.c_str());
  CloseKey(parent);
  return ok;
}
