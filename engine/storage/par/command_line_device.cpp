// The command-line device: parameters written as [section\]key[=value] words.
#include "korvel_Par.h"
#include "korvel_String.h"
#include "par_checks.h"

// Splits the command line once, at construction, into m_Data entries that hold a "section\key"
// label and a value; lookups then scan that table. Both sides build the label with MakeLabel, so a
// change there affects storing and finding together. The device is marked READ, and its GetBinary
// gives nothing back.
qelCParCmd::qelCParCmd(LPCSTR lpszCmdLine)
    : qelCParTextDevice("COMMAND LINE"), m_nDataSize(0), m_lplpszParameters(nullptr) {
  SetFlag(READ);
  if (!qeliPARCHECK(lpszCmdLine != nullptr, "lpszCmdLine!=0", nullptr, qelMsgInvalidParameter)) lpszCmdLine = "";
  // Blanks and tabs separate the words; quotes join a run with blanks into one word.
  m_lplpszParameters = qelStrTokAlloc(lpszCmdLine, nullptr, " \t", nullptr, nullptr, "\"", nullptr, 0);
  if (!m_lplpszParameters) return;
  for (LPSTR* lplpszNextParam = m_lplpszParameters; *lplpszNextParam; ++lplpszNextParam) {
    qelCHECK_TEXT(**lplpszNextParam != 0, "(int)strlen(*lplpszNextParam)>0", nullptr, qelMsgInvalidParameter);
    // The bound is tested before a slot is taken, so m_nDataSize stops at PARAMS_NUMBER and the
    // words after that are dropped.
    if (!qeliPARCHECK(m_nDataSize < PARAMS_NUMBER, "m_nDataSize<PARAMS_NUMBER",
                      "Too many parameters in command line", qelMsgAssertionFailed))
      break;
    std::string word(*lplpszNextParam);
    if (word.size() > 1023) word.resize(1023);
    std::string section, keyAndValue = word;
    if (size_t slash = word.find('\\'); slash != std::string::npos) {
      section = word.substr(0, slash);
      keyAndValue = word.substr(slash + 1);
    }
    std::string key = keyAndValue, value;
    if (size_t equals = keyAndValue.find('='); equals != std::string::npos) {
      key = keyAndValue.substr(0, equals);
      value = keyAndValue.substr(equals + 1);
    }
    // A word such as "=5" or "video\" has no key and uses up no slot.
    if (key.empty()) continue;
    CDataStruct& entry = m_Data[m_nDataSize++];
    entry.m_szSectAndKey = MakeLabel(section.empty() ? nullptr : section.c_str(), key.c_str());
    // "video\width=640" gives the label "video\width" and the value "640"; a bare "video\full"
    // acts as a switch and gets "1", and so does "video\full=".
    entry.m_szValue = value.empty() ? "1" : value;
  }
}

qelCParCmd::~qelCParCmd() { m_lplpszParameters = qelStrTokFree(m_lplpszParameters); }

// A null and an empty section both become "default", so the word "width=640" is found under a null
// section as well as under "default".
std::string qelCParCmd::MakeLabel(LPCSTR lpszSection, LPCSTR lpszKey) {
  std::string label = lpszSection && *lpszSection ? lpszSection : "default";
  label += '\\';
  if (lpszKey) label += lpszKey;
  return label;
}

int qelCParCmd::FindText(LPCSTR lpszSection, LPCSTR lpszKey, std::string& strValue) {
  std::string label = MakeLabel(lpszSection, lpszKey);
  // The scan runs in command-line order, so the first of two words with the same label wins.
  for (int i = 0; i < m_nDataSize; ++i) {
    if (qeliParSameName(m_Data[i].m_szSectAndKey.c_str(), label.c_str())) {
      strValue = m_Data[i].m_szValue;
      return 1;
    }
  }
  return 0;
}

int qelCParCmd::CheckSectionAndKey(LPCSTR, LPCSTR lpszKey) const {
  if (!qeliPARCHECK(lpszKey != nullptr, "lpszKey!=0", nullptr, qelMsgInvalidParameter)) return 0;
  qelCHECK_TEXT(*lpszKey != 0, "(int)strlen(lpszKey)>0", nullptr, qelMsgInvalidParameter);
  return 1;
}

int qelCParCmd::GetBinary(LPCSTR, LPCSTR, void*, DWORD*) { return 0; }
