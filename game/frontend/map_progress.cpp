// The map's progress rules: what a return from a level or to the main map changes on the
// map levels and writes into the current save slot, and the replay of one stored record.
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_records.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_slot_parts.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "platform/plain_file.h"
#include "shell/slide_show.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kMainMap = 0;
constexpr int kOpenedByRequirement = 8;  // the main map's object that a met requirement opens
constexpr int kLevelNumberBound = 20;
constexpr int kLastOfPair = 7, kPreviousOfPair = 17;  // the pair that also opens that object
constexpr std::uint16_t kDoneBit = 0x20;

// Takes bits 8 to 11 of the status, so 0x0300 asks for 3. The counter compared with it is the low
// four bits of view.
int Requirement(const Lobject& o) { return (o.status >> 8) & 0x0f; }
int Counter(const Lobject& o) { return o.view & 0x0f; }

void SelectionMode() {
  if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
}

}  // namespace

// Returns 0 for "none", and callers have to test for it before using the number. The number itself
// comes from the last build of the entrance or from a stored record, so it has to belong to the
// map level of mapEntry.
int CMap::EntranceObject(int entry, int mapEntry) const {
  const Level* level = MapLevel(mapEntry);
  const CLevelEntrance* e = Entrance(entry);
  if (!level || !e) return 0;
  if (e->nLevelObject <= 0 || e->nLevelObject >= level->size) {
    qelLOG('W', "map progress: entry %d has no entrance object in the map level of entry %d (object %d of %d)",
           entry, mapEntry, e->nLevelObject, level->size);
    return 0;
  }
  return e->nLevelObject;
}

// The second half of the sprite's phases shows the opened state: with 8 phases, frame 1 becomes 5.
// A frame already in the second half stays, so opening twice changes nothing.
void CMap::OpenObject(int mapEntry, int number) {
  Level* level = MapLevel(mapEntry);
  if (!level || number <= 0 || number >= level->size) return;
  Lobject& o = (*level)[number];
  const int half = level->sprites.soper(o.sprite).phases / 2;
  if (o.frame < half) o.frame = static_cast<std::uint16_t>(o.frame + half);
}

void CMap::ForgetEntranceObjects() {
  for (CLevelEntrance* e : m_arrayEntrances)
    if (e) e->nLevelObject = -100;
}

// Does no checks of its own: mapEntry needs a map level and number has to be a non-zero result of
// EntranceObject. The same holds for MarkEntranceDone.
bool CMap::IsDone(int mapEntry, int number) const {
  return ((*MapLevel(mapEntry))[number].status & kDoneBit) != 0;
}

void CMap::MarkEntranceDone(int mapEntry, int number) {
  Level& level = *MapLevel(mapEntry);
  Lobject& entrance = level[number];
  entrance.view &= static_cast<std::uint16_t>(~Lobject::view_hidden);
  entrance.status |= kDoneBit;
  // With the variant bit gone, the next BuildEntrance sees the entrance as visible and may queue
  // it to open its paths.
  entrance.type &= static_cast<std::uint16_t>(~Lobject::type_variant);
  level.update(number);
}

void CMap::CountOnMainMap(int entry) {
  const int counter = EntranceObject(entry, kMainMap);
  if (!counter) return;
  Level& main = *MapLevel(kMainMap);
  ++main[counter].view;
  main.update(counter);
}

// A requirement equal to the counter counts as met. What then opens is the object numbered right
// after the entrance, so the main map has to keep the two next to each other. The bound still
// opens it for level number 18 (19 < 20) but not for 19.
void CMap::OpenOnMainMap(int previous, int number) {
  const Lobject& entrance = (*MapLevel(kMainMap))[number];
  if (Requirement(entrance) > Counter(entrance)) {
    if (m_fLevelDone) OpenObject(kMainMap, kOpenedByRequirement);
  } else if (LevelNumber(previous) + 1 < kLevelNumberBound) {
    OpenObject(kMainMap, number + 1);
  }
}

// Entry 99 is the last that can get a record; 100, the first number EntryOf gives to an unlisted
// name, is refused.
bool CMap::CheckRecordEntries(int previous, int last) const {
  qelCHECK_TEXT(previous < frontend::kSaveMaximum, "(nPreviousLevel < 120)", "UWAGA!!!   nPreviousLevel < SAVE_MAXIMUM",
                qelMsgAssertionFailed);
  qelCHECK_TEXT(last < frontend::kSaveMaximum, "(nLastLevel < 120)", "UWAGA!!!   nLastLevel < SAVE_MAXIMUM",
                qelMsgAssertionFailed);
  // A record holds the entries as bytes and the tables have 100 of them: an entry of a
  // level started by name is no map entry, and no record is written for it.
  if (previous < 0 || last < 0 || previous >= kMaxEntries || last >= kMaxEntries) {
    qelLOG('E', "map progress: entries %d and %d are not map entries; no record is written", previous, last);
    return false;
  }
  return true;
}

bool CMap::AppendRecord(const std::string& record, const std::string* header) {
  if (m_strSlotPath.empty()) return false;
  plat::PlainFile base;
  std::uint64_t size = 0;
  if (!base.Open(m_strSlotPath, plat::PlainFile::Mode::Update) || !base.Size(size)) {
    qelLOG('E', "map progress: the slot's base part %s cannot be opened; the progress is not saved",
           m_strSlotPath.c_str());
    return false;
  }
  // Without a header the old one stays in place, as for a return to the main map, which changes no
  // count.
  bool ok = !header || base.WriteAt(0, header->data(), header->size());
  // size was taken before the header was written, so the record goes to the old end of the file.
  // In an empty or short file it starts right behind the header.
  ok = ok && base.WriteAt(std::max<std::uint64_t>(size, frontend::kBaseHeaderSize), record.data(), record.size());
  // Flush stands first so that it runs even after a failed write.
  ok = base.Flush() && ok;
  if (!ok) qelLOG('E', "map progress: the slot's base part %s cannot be written", m_strSlotPath.c_str());
  return ok;
}

// Reads back the byte that SaveLevelDone stores as header[1]; a missing slot or failed read counts
// as 0.
int CMap::ReadFirstTimeCount() const {
  plat::PlainFile base;
  unsigned char count = 0;
  if (m_strSlotPath.empty() || !base.Open(m_strSlotPath, plat::PlainFile::Mode::Read) || !base.ReadAt(1, &count, 1))
    return 0;
  return count;
}

// Two bytes per entry, found and total, so entry 7 lies at offsets 14 and 15. Only the low 8 bits
// of each number are kept.
void CMap::WriteStatePart() const {
  if (m_strSlotPath.empty()) return;
  std::string bytes;
  for (const auto& pair : m_anSecrets) {
    bytes.push_back(static_cast<char>(pair[0] & 0xff));
    bytes.push_back(static_cast<char>(pair[1] & 0xff));
  }
  frontend::WritePartFile(frontend::SlotPartPath(m_strSlotPath, frontend::SlotPart::State), bytes);
}

void CMap::ReadStatePart() {
  for (auto& pair : m_anSecrets) pair = {0, 0};
  std::string bytes;
  if (m_strSlotPath.empty() ||
      !frontend::ReadWholeFile(frontend::SlotPartPath(m_strSlotPath, frontend::SlotPart::State), bytes))
    return;
  // A short part fills only the entries it holds whole: 5 bytes give entries 0 and 1, and the odd
  // byte is ignored.
  for (std::size_t i = 0; i < m_anSecrets.size() && 2 * i + 1 < bytes.size(); ++i)
    m_anSecrets[i] = {static_cast<unsigned char>(bytes[2 * i]), static_cast<unsigned char>(bytes[2 * i + 1])};
}

void CMap::SaveProgress(int a, int b) {
  if (b)
    FinalEntryLeft();
  else if (a)
    SaveMainMapReturn();
  else
    SaveLevelDone();
}

void CMap::FinalEntryLeft() {
  if (fBossDefeated) {
    g_fIntro = 1;
    RequestOutro();
    return;
  }
  SelectionMode();
  m_nCurrentEntry = 0;
  fBossDefeated = 0;
  ForgetEntranceObjects();
}

void CMap::SaveMainMapReturn() {
  const int previous = m_nPreviousEntry, last = m_nCurrentEntry;
  if (last == kMainMap)
    if (const int entrance = EntranceObject(previous, last)) OpenOnMainMap(previous, entrance);
  if (CheckRecordEntries(previous, last)) {
    const int wx = g_lpWalker ? static_cast<int>(g_lpWalker->m_dX) : 0;
    const int wy = g_lpWalker ? static_cast<int>(g_lpWalker->m_dY) : 0;
    AppendRecord(frontend::EncodeRecord(frontend::kMainMapRecord, previous, last, *this, wx, wy, 0), nullptr);
  }
  // EntranceObject needs the numbers that this wipes, so it has to stand after their last use, and
  // after the record is encoded from the map.
  ForgetEntranceObjects();
  if (g_lpMenu) g_lpMenu->SavePack(1);
}

void CMap::SaveLevelDone() {
  const int previous = m_nPreviousEntry, last = m_nCurrentEntry;
  m_fLevelDone = 1;
  if (last == kLastOfPair && previous == kPreviousOfPair) OpenObject(kMainMap, kOpenedByRequirement);
  const int entrance = EntranceObject(previous, last);
  // The flag holds for one return only: it is set again here, and neither secrets nor a record are
  // written this time.
  if (!fSaveProgress) {
    fSaveProgress = 1;  // a level left through the menu counts for nothing
  } else {
    if (fBossDefeated) g_nSecretsFound = g_nSecretsTotal = 155;
    if (previous >= 0 && previous < kMaxEntries) {
      auto& pair = m_anSecrets[static_cast<std::size_t>(previous)];
      // Keeps the best result: after 3 found, a later visit with 1 leaves 3. The total is always
      // taken from the latest visit.
      pair[0] = std::max(pair[0], g_nSecretsFound);
      pair[1] = g_nSecretsTotal;
    }
    int count = ReadFirstTimeCount();
    // Has to come before MarkEntranceDone, which sets the bit tested here; otherwise no level
    // would ever count as finished for the first time.
    if (entrance && !IsDone(last, entrance)) {
      CountOnMainMap(last);
      count = (count + 1) & 0xff;
    }
    if (entrance) MarkEntranceDone(last, entrance);
    double score = 0.0;
    // Entries without secrets have a total of 0 and are skipped, which also avoids a division by
    // zero.
    for (const auto& pair : m_anSecrets)
      if (pair[1] != 0) score += static_cast<double>(pair[0]) / pair[1];
    if (CheckRecordEntries(previous, last)) {
      std::string header(frontend::kBaseHeaderSize, '\0');
      // With a count of 6 and secrets of 3/4 and 1/2, the score is 1.25 and the byte 6 + 5 = 11.
      // The cast drops any fraction.
      header[0] = static_cast<char>((count + static_cast<int>(4.0 * score)) & 0xff);
      header[1] = static_cast<char>(count);
      const std::uint32_t hero = g_lpKezo ? g_lpKezo->GetPersistentState() : 0;
      // The highest byte goes first, the opposite of the order in the D part.
      for (int i = 0; i < 4; ++i) header[2 + i] = static_cast<char>(hero >> (24 - 8 * i));
      const int wx = g_lpWalker ? static_cast<int>(g_lpWalker->m_dX) : 0;
      const int wy = g_lpWalker ? static_cast<int>(g_lpWalker->m_dY) : 0;
      AppendRecord(frontend::EncodeRecord(frontend::kLevelRecord, previous, last, *this, wx, wy, fBossDefeated),
                   &header);
    }
    WriteStatePart();
  }
  // Cleared only after the record is encoded, because the record takes fBossDefeated.
  if (fBossDefeated) {
    SelectionMode();
    m_nCurrentEntry = 0;
    fBossDefeated = 0;
    ForgetEntranceObjects();
  }
  // Comes last so that the packing takes in the parts just written.
  if (g_lpMenu) g_lpMenu->SavePack(1);
}

// Repeats the map changes of SaveLevelDone or SaveMainMapReturn without writing anything. Counters
// and done bits build up from record to record, so records have to be replayed in their stored
// order. After a Reset the entrances have no object numbers, so TakeEntranceItems has to supply
// them first.
int CMap::LevelDone(int mode, int last, int previous, int boss) {
  if (mode == 0) {
    m_fLevelDone = 1;
    if (last == kLastOfPair && previous == kPreviousOfPair) OpenObject(kMainMap, kOpenedByRequirement);
    if (const int entrance = EntranceObject(previous, last)) {
      if (!IsDone(last, entrance)) CountOnMainMap(last);
      MarkEntranceDone(last, entrance);
    }
    // Lets the next UpdatePaths show the paths at their last frame instead of playing the
    // animation.
    m_fOpenAtOnce = 1;
    if (boss) {
      ForgetEntranceObjects();
      SelectionMode();
      return 0;
    }
    return last;
  }
  if (last == kMainMap)
    if (const int entrance = EntranceObject(previous, last)) OpenOnMainMap(previous, entrance);
  ForgetEntranceObjects();
  m_fOpenAtOnce = 1;
  return last;
}

void CMap::TakeEntranceItems(const std::array<frontend::EntranceItem, frontend::kRecordEntrances>& items) {
  int kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    CLevelEntrance* e = m_arrayEntrances[i];
    const frontend::EntranceItem& item = items[i];
    if (!item.present) {
      // The entrances are the map's own owners, made from its list: a stored "no entrance"
      // never removes one that the map has.
      if (e) ++kept;
      continue;
    }
    if (!e) continue;  // values for a slot without an entrance change nothing
    e->fVisible = item.visible;
    // Taken over without a range test; EntranceObject compares it with the level's size before it
    // is used.
    e->nLevelObject = item.levelObject;
    e->x = item.x;
    e->y = item.y;
    e->fSecondFlag = item.secondFlag;
  }
  if (kept) qelLOG('W', "load game: a record names %d of the map's entrances as absent; they are kept", kept);
}
