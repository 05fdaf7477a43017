// Reading an ini text into the label table and the value store.
#include <cstring>
#include <string>
#include <string_view>

#include "ini_file_bytes.h"
#include "korvel_Exception.h"
#include "korvel_Ini.h"
#include "korvel_Memory.h"
#include "korvel_String.h"

namespace {

// The label table of one file: 512 labels to begin with, growing by 1024 up to 65535.
constexpr DWORD kFirstLabels = 512;
constexpr DWORD kLabelStep = 1024;
constexpr DWORD kMaxLabels = 65535;

std::string_view Trim(std::string_view text) {
  const char* kSpace = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The text as the parser sees it. A UTF-8 byte-order mark at the start belongs to no
// label. A zero byte is read as the parameter store's ini files read it: as the end of
// the name or value text it stands in (a name still ends at its assignment character,
// a section at its closing bracket), not as the end of the file.
std::string Prepared(const char* lpText, std::size_t nSize, char chAssignment, char chCloseSection) {
  if (nSize >= 3 && std::memcmp(lpText, "\xEF\xBB\xBF", 3) == 0) {
    lpText += 3;
    nSize -= 3;
  }
  std::string text;
  text.reserve(nSize);
  bool fAssigned = false;  // the line's assignment character has passed
  bool fCut = false;       // after a zero byte: skipping to where the text goes on
  for (std::size_t i = 0; i < nSize; ++i) {
    const char c = lpText[i];
    if (c == '\n') {
      fCut = fAssigned = false;
    } else if (fCut) {
      if (fAssigned || (c != chAssignment && c != chCloseSection)) continue;
      fCut = false;
    } else if (c == '\0') {
      fCut = true;
      continue;
    }
    if (c == chAssignment) fAssigned = true;
    text += c;
  }
  return text;
}

}  // namespace

qelCIni::qelCIni(char chSeparator, char chAssignment, char chOpenSection, char chCloseSection)
    : m_chOpenSection(chOpenSection),
      m_chCloseSection(chCloseSection),
      m_chAssignment(chAssignment),
      m_chSeparator(chSeparator) {}

qelCIni::~qelCIni() { Close(); }

int qelCIni::Open(LPCSTR lpszFileName) {
  qelLOG('T', "Loading INI file '%s'", lpszFileName ? lpszFileName : "");
  NewLabelTable(lpszFileName);
  DWORD dwSize = 0;
  BYTE* lpBytes = nullptr;
  try {
    lpBytes = qeli::ReadIniFileBytes(lpszFileName, dwSize);
  } catch (CException* e) {
    e->ReportError();
    e->Delete();
    return 0;
  }
  const std::string text = Prepared(reinterpret_cast<const char*>(lpBytes), dwSize, m_chAssignment, m_chCloseSection);
  qelMemFree(lpBytes);
  return ParseText(text.c_str());
}

int qelCIni::OpenFromMemory(LPCSTR lpszName, const void* lpData, DWORD dwSize) {
  qelLOG('T', "Loading INI file '%s' from memory", lpszName ? lpszName : "");
  NewLabelTable(lpszName);
  qelCHECK_TEXT(lpData || !dwSize, "lpData!=0", qelMsgInvalidReadPointer, qelMsgAssertionFailed);
  if (!lpData && dwSize) return 0;
  if (dwSize >= qelDATASTACK_MAXSIZE) {
    qelLOG('E', "The ini text '%s' is too large (%lu bytes)", lpszName ? lpszName : "",
           static_cast<unsigned long>(dwSize));
    return 0;
  }
  // The bytes handed in need no terminating zero.
  const std::string text =
      dwSize ? Prepared(static_cast<const char*>(lpData), dwSize, m_chAssignment, m_chCloseSection) : std::string();
  return ParseText(text.c_str());
}

void qelCIni::Close() {
  m_Data.Destruct();
  m_DataStack.Empty();
}

// A new table for every file; values of an earlier file stay in the store until Close.
void qelCIni::NewLabelTable(LPCSTR lpszName) {
  m_Data.Construct(kFirstLabels, qelHASHARRAY_COPY, kLabelStep, kMaxLabels, lpszName);
}

int qelCIni::ParseText(LPCSTR lpszText) {
  if (!m_Data.m_lpLabelArray) {
    qelLOG('E', "...no label table: nothing read");
    return 0;
  }
  LPSTR* lplpszLines = qelStrTokAlloc(lpszText, "\n", nullptr, " \t", "\r", ";#", "\x1A", qelSTRMULTILINEMODE);
  if (!lplpszLines) {
    qelLOG('E', "...cannot split the text into lines");
    return 0;
  }
  std::string section;
  bool fTableFull = false;
  unsigned long nLost = 0;
  for (LPSTR* lpLine = lplpszLines; *lpLine; ++lpLine) {
    const std::string_view line(*lpLine);
    if (line.empty()) continue;
    // Both brackets must be there: a lone character that is both never opens a section.
    if (line.size() >= 2 && line.front() == m_chOpenSection && line.back() == m_chCloseSection) {
      section.assign(line.substr(1, line.size() - 2));
      continue;
    }
    const std::size_t nAssign = line.find(m_chAssignment);
    const std::string_view key = Trim(line.substr(0, nAssign));
    std::string value(nAssign == std::string_view::npos ? std::string_view() : Trim(line.substr(nAssign + 1)));
    if (value.empty()) value = "1";
    std::string label = section;
    label += m_chSeparator;
    label += key;
    qelLOG('N', "...adding %s=%s", label.c_str(), value.c_str());
    if (m_Data.Exists(label.c_str())) {
      qelLOG('W', "...skipping duplicate label %s", label.c_str());
      continue;
    }
    // Once the table is full, the rest of the file is counted, not stored: an error of
    // this file, which keeps what was read.
    if (fTableFull || m_Data.GetUsed() >= kMaxLabels) {
      fTableFull = true;
      ++nLost;
      continue;
    }
    const DWORD dwOffset = m_DataStack.Add(value.c_str(), static_cast<DWORD>(value.size() + 1));
    if (dwOffset == qelDATASTACK_NOOFFSET) {
      ++nLost;
      continue;
    }
    if (m_Data.Add(label.c_str(), dwOffset) == qelHASHARRAY_NOHANDLE) {
      fTableFull = true;
      ++nLost;
    }
  }
  qelStrTokFree(lplpszLines);
  if (nLost)
    qelLOG('E', "The ini file '%s': %lu labels could not be stored (at most %lu fit); the first ones are kept",
           m_Data.GetName() ? m_Data.GetName() : "", nLost, static_cast<unsigned long>(kMaxLabels));
  return 1;
}
