/*
 * Collects a level's input words in memory and writes them out when the level ends.
 * StartDemoRecording chooses the demo number, zeroes g_nTickCount and raises g_fDemoRecord;
 * RecordDemoStep then stores each word at the index g_nTickCount, which the code here resets but
 * does not advance. SaveDemoAtLevelEnd takes that count as the demo's length and passes it on
 * through WriteDemo. InitDemo has to come first, since without its buffers steps are dropped and
 * no file is written.
 */
#include "shell/demo_record.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/globals.h"
#include "base/level_readers.h"
#include "korvel_Array.h"
#include "korvel_Diag.h"
#include "korvel_Par.h"
#include "korvel_VolFile.h"
#include "platform/files.h"
#include "shell/kezo_app.h"

int g_fDemoRecord = 0;
int g_nNumberOfFrame = 0;
char g_szDemoLevelName[kDemoLevelNameSize] = {};

namespace {

void PutLE(std::uint8_t* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A false result sends WriteDemo on to its next path. The caught MFC exception must be deleted
// here, and Abort closes the file without throwing again.
bool WriteTo(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  qelCVolFile file;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return false;
  try {
    file.Write(bytes, static_cast<UINT>(size));
    file.Close();
  } catch (CFileException* e) {
    qelLOG('E', "the demo file %s cannot be written", path.c_str());
    e->Delete();
    file.Abort();
    return false;
  }
  return true;
}

}  // namespace

void CKezoApp::InitDemo() {
  g_nTickCount = 0;
  g_nInputWord = 0;
  m_arrayDemoLengths.Construct(kDemoCount);
  m_arrayInputWords.Construct(kDemoWords);
  if (m_arrayDemoLengths.GetData()) m_arrayDemoLengths.FillByte(0);
  if (m_arrayInputWords.GetData()) m_arrayInputWords.FillByte(0);
}

void CKezoApp::FreeDemoBuffers() {
  m_arrayInputWords.Destruct();
  m_arrayDemoLengths.Destruct();
}

void CKezoApp::RecordDemoStep() {
  if (!g_fDemoRecord || !m_arrayInputWords.GetData()) return;
  // Steps past the buffer are dropped while the count may run on; WriteDemo cuts the length to
  // match.
  if (g_nTickCount >= 0 && g_nTickCount < kDemoWords) m_arrayInputWords[g_nTickCount] = g_nInputWord;
}

void CKezoApp::SetDemoLength(int n, int steps) {
  if (n < 1 || n > kDemoCount || !m_arrayDemoLengths.GetData()) {
    qelLOG('W', "demo number %d is not one of 1 to %d", n, kDemoCount);
    return;
  }
  m_arrayDemoLengths[n - 1] = steps;
}

int CKezoApp::DemoLength(int n) const {
  if (n < 1 || n > kDemoCount || !m_arrayDemoLengths.GetData()) return 0;
  return m_arrayDemoLengths[n - 1];
}

std::int32_t* CKezoApp::DemoWords() { return m_arrayInputWords.GetData(); }

void CKezoApp::SaveDemoAtLevelEnd(const char* levelName) {
  if (!g_fDemoRecord) return;
  // Cleared first, so a second call for the same level writes nothing.
  g_fDemoRecord = 0;
  // Must precede WriteDemo, which takes the number of words from this entry.
  SetDemoLength(m_nDemoNumber, g_nTickCount);
  WriteDemo(m_nDemoNumber, levelName);
  g_nTickCount = 0;
}

// m_nDemosRecorded is 0 before the first recording, then the number started, or -1 after a bad
// parameter. With Record = 9 the first level becomes demo 9, the next demo 10, and later ones are
// not recorded.
void CKezoApp::StartDemoRecording() {
  if (m_fDemoPlay) return;
  qelCPar* parameters = qelCPar::Default();
  const LONG first = parameters ? parameters->GetInt("Demo", "Record", 0) : 0;
  if (first == 0) return;
  if (first < 1 || first > kDemoCount) {
    if (m_nDemosRecorded == 0)
      qelLOG('W', "Demo\\Record = %ld is not a demo number of 1 to %d; nothing is recorded", static_cast<long>(first),
             kDemoCount);
    m_nDemosRecorded = -1;  // said once
    return;
  }
  const int n = m_nDemosRecorded > 0 ? m_nDemoNumber + 1 : static_cast<int>(first);
  if (m_nDemosRecorded < 0 || n > kDemoCount) return;
  m_nDemoNumber = n;
  ++m_nDemosRecorded;
  g_fDemoRecord = 1;
  g_nTickCount = 0;
  qelLOG('I', "recording the level %s as demo %d", CurrentLevelName(), n);
}

// Returns the path written, or an empty string on failure.
std::string CKezoApp::WriteDemo(int n, const char* levelName, const std::string& folder) {
  if (n < 1 || n > kDemoCount || !m_arrayDemoLengths.GetData() || !m_arrayInputWords.GetData()) {
    qelLOG('E', "demo %d cannot be written: no such demo", n);
    return std::string();
  }
  char name[32];
  std::snprintf(name, sizeof name, "demo%d.dm", n);
  const char* level = levelName ? levelName : "";
  // The length field has 16 bits, so a longer name is cut to 65535 bytes.
  const std::size_t nameLength = std::strlen(level) > 0xFFFF ? 0xFFFF : std::strlen(level);
  int words = m_arrayDemoLengths[n - 1];
  // A length beyond the buffer writes what the buffer holds.
  if (words > kDemoWords) {
    qelLOG('W', "demo %d: %d steps recorded, the buffer holds %d", n, words, kDemoWords);
    words = kDemoWords;
  }
  if (words < 0) words = 0;
  // A 5-letter name and 3 words take 2 + 5 + 4 + 12 = 23 bytes.
  std::vector<std::uint8_t> bytes(2 + nameLength + 4 + 4 * static_cast<std::size_t>(words));
  PutLE(bytes.data(), static_cast<std::uint32_t>(nameLength), 2);
  std::memcpy(bytes.data() + 2, level, nameLength);
  PutLE(bytes.data() + 2 + nameLength, static_cast<std::uint32_t>(words), 4);
  for (int i = 0; i < words; ++i)
    PutLE(bytes.data() + 6 + nameLength + 4 * i, static_cast<std::uint32_t>(m_arrayInputWords[i]), 4);

  std::string temp = folder.empty() ? plat::TempFolder() : folder;
  if (!temp.empty() && temp.back() != '/') temp += '/';
  for (const std::string& path : {temp + name, std::string(name)})
    if (WriteTo(path, bytes.data(), bytes.size())) return path;
  char message[64];
  std::snprintf(message, sizeof message, "Blad otworzenie pliku demo%d.dm", n);
  qelCHECK_TEXT(false, "bWyn", message, qelMsgAssertionFailed);
  qelLOG('E', "%s", message);
  return std::string();
}
