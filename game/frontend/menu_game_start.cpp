// A new game in the chosen save slot, and the load of a slot: the map state is rebuilt by
// replaying the slot's records on freshly loaded map levels, as the live saves left it.
#include <cstdint>
#include <string>

#include "base/camera.h"
#include "base/globals.h"
#include "frontend/kezo_on_the_map.h"
#include "frontend/map.h"
#include "frontend/map_records.h"
#include "frontend/menu_kezo.h"
#include "frontend/save_slot_parts.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "shell/kezo_app.h"
#include "shell/kezo_main.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/video.h"

namespace {

void ClearPathOwners(CMap& map) {
  map.nPathAmount = 0;
  for (int i = 0; i < CMap::kMaxPaths; ++i)
    if (CLevelPath* p = map.Path(i)) {
      p->nLevelObject = p->fOpened = 0;
      p->nX = p->nY = 0;
      p->x = p->y = 0.0;
    }
}

void PrepareReplay(CMap& map) {
  ClearPathOwners(map);
  if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
  map.ForgetEntranceObjects();
}

// The hero's persistent word, bytes 2 to 5 of the base part, most significant first.
void GiveHeroWord(const std::string& base) {
  if (!g_lpKezo || base.size() < frontend::kBaseHeaderSize) return;
  std::uint32_t word = 0;
  for (int i = 2; i < 6; ++i) word = (word << 8) | static_cast<unsigned char>(base[static_cast<std::size_t>(i)]);
  g_lpKezo->SetPersistentState(word);
}

struct Replay {
  int lastEntry = 0;       // the entry the last record leaves the hero on
  int lastPrevious = 0;
  bool bossLast = false;   // the last record was a level record with the boss byte
  int greatestPrevious = 0;  // over the main-map records
  bool any = false;
};

// Replays every record from offset 6 to the end of the base part. A record is taken only
// whole and only with entries the map has; a byte that starts no record is skipped.
Replay ReplayRecords(CMap& map, const std::string& base) {
  Replay r;
  std::size_t at = frontend::kBaseHeaderSize;
  bool reported = false;
  while (at < base.size()) {
    frontend::MapRecord record;
    const frontend::RecordRead read = frontend::DecodeRecord(base, at, record);
    if (read == frontend::RecordRead::Short) {
      qelLOG('E', "load game: the slot's last record is cut short at byte %u; it is not replayed",
             static_cast<unsigned>(at));
      break;
    }
    if (read == frontend::RecordRead::Unknown) {
      if (!reported) qelCHECK_TEXT(false, "kind", "Load Game - ERROR!!!!!!!!", qelMsgAssertionFailed);
      if (!reported) qelLOG('E', "load game: byte %u starts no record; skipped", static_cast<unsigned>(at - 1));
      reported = true;
      continue;
    }
    if (record.previous >= map.nSuma || record.last >= map.nSuma) {
      qelLOG('E', "load game: a record names entries %d and %d, the map has %d; it is not replayed",
             record.previous, record.last, map.nSuma);
      continue;
    }
    map.TakeEntranceItems(record.entrances);
    if (g_lpWalker) g_lpWalker->m_fSelectionMode = record.kind == frontend::kMainMapRecord ? 1 : 0;
    if (record.kind == frontend::kLevelRecord) {
      r.lastEntry = map.LevelDone(0, record.last, record.previous, record.boss);
      r.bossLast = record.boss != 0;
    } else {
      r.lastEntry = map.LevelDone(1, record.last, record.previous, 0);
      ClearPathOwners(map);
      if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
      r.bossLast = false;
      if (record.previous > r.greatestPrevious) r.greatestPrevious = record.previous;
    }
    if (g_lpWalker) g_lpWalker->SetPosition(record.walkerX, record.walkerY);
    r.lastPrevious = record.previous;
    r.any = true;
  }
  return r;
}

// The current map level shown, with the walker where it stood.
void ShowMapLevel() {
  if (!g_lpKezoApp) return;
  const double wx = g_lpWalker ? g_lpWalker->m_dX : 0.0, wy = g_lpWalker ? g_lpWalker->m_dY : 0.0;
  g_lpKezoApp->m_fMapMode = 1;
  g_lpKezoApp->UnloadLevel();
  g_lpKezoApp->LoadLevel();
  g_lpKezoApp->CreateLevelObjects();
  if (g_lpWalker) g_lpWalker->SetPosition(wx, wy);
}

}  // namespace

int CMenuKezo::StartNewGame(Cmanager*) {
  g_nValueRecords = 0;
  m_fCloseRequest = 1;
  CMap* map = g_lpMap;
  if (!map) return 0;
  ResetSlot(map->m_strSlotPath);
  map->Reset();
  ClearStates();
  m_fSliding = 0;
  m_nHovered = 0;
  CTheGame::ForcedPark();
  map->m_nCurrentEntry = map->m_nPreviousEntry = 0;
  map->nPathAmount = map->nEntrancesToVisit = 0;
  if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
  g_lpLevel = map->MapLevel(0);
  map->SetLevel(g_lpLevel);
  map->ForgetEntranceObjects();
  ClearPathOwners(*map);
  if (g_lpCamera) g_lpCamera->JumpTo(0, 0);
  g_dViewX = g_dViewY = 0.0;
  ShowMapLevel();
  return 0;
}

int CMenuKezo::LoadGame(Cmanager* platforms, Cmanager* actors) {
  g_nValueRecords = 0;
  CMap* map = g_lpMap;
  m_fCloseRequest = 1;
  if (!map) return 1000000;
  if (g_lpKezo) g_lpKezo->Reset(nullptr);  // the slot's word is given to a hero fresh for the game
  map->Reset();
  std::string base;
  if (!frontend::ReadWholeFile(map->m_strSlotPath, base) || base.size() < frontend::kBaseHeaderSize)
    qelLOG('E', "load game: the slot's base part %s cannot be read whole; the game starts on the map",
           map->m_strSlotPath.c_str());
  GiveHeroWord(base);
  PrepareReplay(*map);
  const Replay first = ReplayRecords(*map, base);
  // Every map level up to the last one the records went back from opens its paths at once.
  for (int i = 0; i <= first.greatestPrevious && i < map->nSuma; ++i) {
    Level* level = map->MapLevel(i);
    if (!level) continue;
    ClearPathOwners(*map);
    map->m_fOpenAtOnce = 1;
    map->SetLevel(level);
    map->RegisterWith(*level);
    PlaceCollisionMap(platforms, g_dViewX, g_dViewY);
    PlaceCollisionMap(actors, g_dViewX, g_dViewY);
    level->look_at(static_cast<int>(g_dViewX), static_cast<int>(g_dViewY), 320, 200, "1123456789", 0, 0);
    map->UpdatePaths(i);
    if (platforms) platforms->reset();
    if (actors) actors->reset();
  }
  GiveHeroWord(base);
  PrepareReplay(*map);
  const Replay second = ReplayRecords(*map, base);
  map->ReadStatePart();
  ClearStates();
  map->m_nCurrentEntry = second.any ? second.lastEntry : 0;
  map->m_nPreviousEntry = second.any ? second.lastPrevious : 0;
  if (!map->MapLevel(map->m_nCurrentEntry)) map->m_nCurrentEntry = 0;
  g_lpLevel = map->MapLevel(map->m_nCurrentEntry);
  ShowMapLevel();
  if (g_lpWalker && !second.bossLast) {
    // One step onto the entrance it stands on; a load never enters a level by itself.
    g_lpWalker->Run(platforms, actors);
    g_lpWalker->Enter();
    g_lpWalker->Run(platforms, actors);
    g_lpWalker->m_fEnterRequest = 0;
  } else {
    ClearPathOwners(*map);
    if (g_lpWalker) g_lpWalker->m_fSelectionMode = 1;
  }
  // The key that chose the slot enters no level while it is still held.
  if (g_lpWalker) g_lpWalker->m_fEnterAfterRelease = 1;
  return 1000000;
}
