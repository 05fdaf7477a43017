/*
 * Keeps the list of live managers, drives them through a level load and gives each one the tools
 * its builder uses. A manager enters the registry in its constructor and leaves it in its
 * destructor, and PrepareAll walks that registry pass by pass. During Load, ScanLevel numbers the
 * matching records in m_aIndexMap; BuildIndex later turns a record number back into that instance
 * index. Bad data goes through Fault or DataFault, which share one table of counts keyed by the
 * message text.
 */
#include "base/object_manager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/globals.h"
#include "korvel_Diag.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kNoInstance = -10;

// Built on first use, so a manager constructed during static initialisation finds the list ready,
// and the list outlives that manager.
std::vector<CObjectManager*>& Registry() {
  static std::vector<CObjectManager*> managers;
  return managers;
}

std::map<std::string, int>& Reports() {
  static std::map<std::string, int> reports;
  return reports;
}

}  // namespace

CObjectManager::CObjectManager(Level* level, const char* name, std::initializer_list<const char*> masks)
    : m_strName(name ? name : ""), m_masks(masks) {
  lpLevel = level;
  Registry().push_back(this);
}

CObjectManager::~CObjectManager() {
  auto& managers = Registry();
  managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
  FreeSprites();
  m_sounds.ReleaseAll();
  lpLevel = nullptr;
}

const std::vector<CObjectManager*>& CObjectManager::Managers() { return Registry(); }

void CObjectManager::Register(Level& level) {
  for (const char* mask : m_masks) level.bregister(mask, *this);
}

void CObjectManager::PrepareAll(Level* level) {
  ForgetReports();
  // A manager may not leave the registry during the passes; a copy keeps the walk safe.
  const std::vector<CObjectManager*> managers = Registry();
  // Every manager unloads before any is given the new level. With a null level these three passes
  // still run, ScanLevel finds nothing, and only the registration is skipped.
  for (CObjectManager* m : managers) m->Unload();
  for (CObjectManager* m : managers) m->SetLevel(level);
  for (CObjectManager* m : managers) m->Load();
  if (level) {
    for (CObjectManager* m : managers)
      if (!m->m_fRegisterLast) m->Register(*level);
    for (CObjectManager* m : managers)
      if (m->m_fRegisterLast) m->Register(*level);
  }
}

int CObjectManager::Fault(const char* expression, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // The finished text is the key: the same fault on records 7 and 9 is reported once for each,
  // while a repeat on 7 only raises its count.
  int& count = Reports()[text];
  if (count++ > 0) return 0;
#if defined(QEL_DIAGNOSTIC)
  qeliActOnAnswer(qelCDiag::CheckFailed(qelHERE('A'), expression, text, qelMsgAssertionFailed));
#else
  (void)expression;
  qelLOG('W', "%s", text);
#endif
  return 1;
}

int CObjectManager::DataFault(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (Reports()[text]++ > 0) return 0;
  qelLOG('W', "%s", text);
  return 1;
}

int CObjectManager::FaultCount(const std::string& text) {
  const auto it = Reports().find(text);
  return it == Reports().end() ? 0 : it->second;
}

void CObjectManager::ForgetReports() { Reports().clear(); }

int CObjectManager::IndexOf(int recordNumber) const {
  const int position = recordNumber - 1;
  if (!m_aIndexMap.GetData() || position < 0 || position >= static_cast<int>(m_aIndexMap.GetSize()))
    return kNoInstance;
  return m_aIndexMap[position];
}

Lobject* CObjectManager::Record(int recordNumber, const char* who) {
  Level* level = lpLevel ? lpLevel : g_lpLevel;
  if (!level || recordNumber <= 0 || recordNumber >= level->size) {
    Fault("(obj_num>0)&&(obj_num<size)", "%s: record %d is not a record of the level", who ? who : Name(),
          recordNumber);
    return nullptr;
  }
  return &(*level)[recordNumber];
}

int CObjectManager::ScanLevel(std::initializer_list<const char*> typeNames) {
  Level* level = lpLevel;
  const int records = level ? level->size : 0;
  // Dropped before any early return, so a failed scan cannot leave the last level's indexes
  // behind.
  m_aIndexMap.Destruct();
  m_nCount = 0;
  if (records <= 0) return 0;
  m_aIndexMap.Construct(static_cast<DWORD>(records));
  if (!m_aIndexMap.GetData()) return 0;
  std::vector<int> numbers;
  for (const char* name : typeNames) {
    const int n = level->typenum(name);
    if (n > 0) numbers.push_back(n);
  }
  // The scan reads the game's saved copy, so SaveLevelObjects must come before Load; with an empty
  // copy every entry is -10. Element i holds record i + 1, the same shift IndexOf undoes.
  Lobject* table = CTheGame::tabLevelObjects.GetData();
  const int copied = static_cast<int>(CTheGame::tabLevelObjects.GetSize());
  for (int i = 0; i < records; ++i) {
    int entry = kNoInstance;
    if (table && i < copied) {
      const int typeWord = table[i].type;
      // The type number sits in bits 2 to 13; the low two bits do not count, so 0x2c and 0x2f both
      // give 11.
      const int number = (typeWord >> 2) & 0xfff;
      if ((typeWord & 0x3ffc) != 0 && std::find(numbers.begin(), numbers.end(), number) != numbers.end())
        entry = m_nCount++;
    }
    m_aIndexMap[i] = entry;
  }
  return m_nCount;
}

int CObjectManager::BuildIndex(int recordNumber) {
  if (recordNumber == 0) {
    Fault("num", "uwaga zerowy element w tablicy %s", m_strZeroTable.empty() ? Name() : m_strZeroTable.c_str());
    return -1;
  }
  const int index = IndexOf(recordNumber);
  // IndexOf's -10 ends here as -1, for which an instance pool returns null.
  if (index < 0 || index >= m_nCount) {
    Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "%s: record %d has no instance of this kind: not built", Name(),
          recordNumber);
    return -1;
  }
  return index;
}

int CObjectManager::TakeDisplayPriority(int band, int step, int wrap) {
  const int priority = band + m_nDisplayCounter;
  // With band 1000 and the default step and wrap, a counter of 249 gives 1249 and the next call
  // 1000.
  m_nDisplayCounter = (m_nDisplayCounter + step) % wrap;
  return priority;
}

Sprite* CObjectManager::AddSprite(const char* key) {
  Sprite* sprite = CTheGame::LoadSprite(key);
  // Stored whatever the load returned, so slot numbers always follow the order of the calls.
  m_sprites.push_back(sprite);
  return sprite;
}

Sprite* CObjectManager::SpriteAt(int slot) const {
  return slot >= 0 && slot < SpriteCount() ? m_sprites[static_cast<std::size_t>(slot)] : nullptr;
}

void CObjectManager::FreeSprites() {
  for (Sprite* sprite : m_sprites) delete sprite;
  m_sprites.clear();
}

int DeleteAllHashEntries(qelHashU* table) {
  if (!table) return 0;
  qelHashUIterReset(table);
  const void* key = nullptr;
  void* data = nullptr;
  // Key lengths include the closing zero: "abc" is deleted with length 4.
  while (qelHashUIter(table, &key, nullptr, &data, nullptr)) {
    if (key)
      qelHashUDelete(table, key, static_cast<int>(std::strlen(static_cast<const char*>(key)) + 1));
    else
      qelHashUDelete(table, nullptr, 0);
  }
  return 0;
}
