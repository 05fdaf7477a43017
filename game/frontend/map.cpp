/*
 * Reads the map entries and their map levels, then acts as the builder for the map level being
 * shown. builder() turns entrance and path objects into collision owners, and a visible entrance
 * that touches an unopened path is queued. UpdatePaths empties that queue, moving each path that
 * may open from there one step further. The owner maps link these steps: paths are found through
 * the platform map and entrances through the actor map, so Init has to supply both managers first.
 * Entry numbers below 100 are listed entries; those from 100 on stand for levels started by name.
 */
#include "frontend/map.h"

#include <cstdio>
#include <cstring>

#include "base/ini_bounds.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// A failed check of the map: reported (diagnostic builds ask what to do) and logged in
// every build; the caller then leaves the offending item out.
void Refuse(const char* expression, const char* message) {
  qelCHECK_TEXT(false, expression, message, qelMsgAssertionFailed);
  qelLOG('E', "%s", message);
}

// Map levels are the entries whose file name holds "Map"; the game's level files are
// named in capitals ("MAPMAIN") and found without regard to case, so the letters are
// compared the same way.
bool IsMapName(const std::string& name) {
  // Writing the bound as i + 3 keeps the unsigned arithmetic from wrapping for names shorter than
  // three letters, which simply never match. Setting bit 0x20 folds a capital to its small letter:
  // 'M' is 0x4d and becomes 0x6d, 'm'.
  for (std::size_t i = 0; i + 3 <= name.size(); ++i)
    if ((name[i] | 0x20) == 'm' && (name[i + 1] | 0x20) == 'a' && (name[i + 2] | 0x20) == 'p') return true;
  return false;
}

// MarkMapObjects copies the numbers of these types into an array of four, so a type added here
// needs that size and its loop changed too.
constexpr const char* kMapTypes[] = {"PathOpenAll", "PathOpenLower", "PathOpenUpper", "Entrance"};
// The low four bits of an object's status select what builder() makes of it and bit 4 is separate:
// status 0x12 is an entrance with the second flag set.
constexpr int kFlagKindMask = 0x0f;
constexpr int kFlagKindPath = 1;
constexpr int kFlagKindEntrance = 2;
constexpr int kFlagSecond = 0x10;
// The level numbers searched for a level started by name (the save records keep them in a byte).
constexpr int kLevelListBound = 256;

}  // namespace

CMap::CMap(Level* level) { lpLevel = level; }

CMap::~CMap() {
  if (m_lpIni) m_lpIni->Close();
  delete m_lpIni;
  delete m_lpSprPlama;
  nPathAmount = nEntrancesToVisit = 0;
  for (CLevelEntrance*& e : m_arrayEntrances) delete e, e = nullptr;
  for (Level*& l : m_arrayMapLevels) delete l, l = nullptr;
  for (CLevelPath*& p : m_arrayPaths) delete p, p = nullptr;
}

// ReadEntries has to run before the entrances and map levels are made, because it sets nSuma and
// MapList. The ini object and the sprite are kept from an earlier call, but the owners and levels
// are deleted and made anew, so pointers to them do not survive a second Init.
void CMap::Init(Cmanager* platforms, Cmanager* actors) {
  m_lpPlatforms = platforms;
  m_lpActors = actors;
  fSaveProgress = 1;
  m_fOpenAtOnce = 0;
  m_nCurrentEntry = m_nPreviousEntry = nPathAmount = nEntrancesToVisit = 0;
  m_strMainMapError.clear();
  if (!m_lpIni) m_lpIni = new qelCIni('.', '=', '[', ']');
  if (!m_lpSprPlama) m_lpSprPlama = CTheGame::LoadSprite("PLAMA");
  if (!m_lpIni->Open("Mapa.ini")) Refuse("Open(\"Mapa.ini\")", "UWAGA! Nie da sie otworzyc pliku:  Mapa.ini");
  for (CLevelEntrance*& e : m_arrayEntrances) delete e, e = nullptr;
  for (CLevelPath*& p : m_arrayPaths) delete p, p = nullptr;
  for (Level*& l : m_arrayMapLevels) delete l, l = nullptr;
  MapList.fill(std::string());
  m_anLevelNumbers.fill(0);
  ReadEntries();
  // Entrances exist only for listed entries, so the slots from nSuma on stay null and users test
  // for that. All path slots are filled, because BuildPath dereferences them without a test.
  for (int i = 0; i < nSuma; ++i) m_arrayEntrances[static_cast<std::size_t>(i)] = new CLevelEntrance(i);
  for (std::size_t i = 0; i < m_arrayPaths.size(); ++i) {
    m_arrayPaths[i] = new CLevelPath;
    m_anSecrets[i] = {0, 0};
  }
  for (int i = 0; i < nSuma; ++i) LoadMapLevel(i);
  m_arrayEntrancesToVisit.fill({0, 0, 0});
}

// Counts by probing the keys "0", "1", "2" and so on until one is missing, so a gap ends the list:
// with keys 0, 1 and 3, nSuma becomes 2 and key 3 is ignored.
void CMap::ReadEntries() {
  nSuma = 0;
  char key[16];
  for (;;) {
    std::snprintf(key, sizeof key, "%d", nSuma);
    if (!m_lpIni->Exists("Mapa.Lista", key)) break;
    // The test follows the lookup, so a list of exactly 100 entries ends quietly and only an
    // existing key "100" is logged.
    if (nSuma == kMaxEntries) {
      // The tables hold 100 entries: the rest of the list is not read.
      qelLOG('E', "Mapa.ini: more than %d map entries; entry %d and later are left out", kMaxEntries, nSuma);
      break;
    }
    ++nSuma;
  }
  qelCHECK(nSuma > 0, "UWAGA!!! CMap::Init - nia zaladowano zadnego levelu!!!");
  if (nSuma == 0) qelLOG('E', "Mapa.ini: [Mapa.Lista] lists no map entry; the map is empty");
  std::string unnamed;  // the entries whose level number names no level file
  for (int i = 0; i < nSuma; ++i) {
    std::snprintf(key, sizeof key, "%d", i);
    // A level number is a key of [Levels.List]; one past its range names no level.
    const int number = static_cast<int>(BoundedIniInt(*m_lpIni, "Mapa.ini", "Mapa.Lista", key, 0, -1, 99999));
    m_anLevelNumbers[static_cast<std::size_t>(i)] = number;
    if (number < 0) unnamed += " " + std::to_string(i);
    // A negative number has just been noted for the log, while 0 is passed over in silence; both
    // leave the entry's name empty, as Init cleared it.
    if (number <= 0) continue;
    std::snprintf(key, sizeof key, "%d", number);
    std::string name = m_lpIni->GetString("Levels.List", key, "");
    if (name.empty()) unnamed += " " + std::to_string(i);
    if (name.size() >= kNameBuffer) {
      // A name that does not fit the level-name buffer is never cut to another name.
      char message[160];
      std::snprintf(message, sizeof message, "Mapa.ini: the level name of map entry %d is %zu characters long (at most %zu); the entry has no level",
                    i, name.size(), kNameBuffer - 1);
      Refuse("strlen(name)<30", message);
      name.clear();
    }
    MapList[static_cast<std::size_t>(i)] = name;
  }
  if (!unnamed.empty())
    qelLOG('E', "Mapa.ini: the level numbers of map entries%s name no level in [Levels.List]; they have no level",
           unnamed.c_str());
  if (nSuma > 0 && !IsMapName(MapList[0]))
    qelLOG('E', "Mapa.ini: map entry 0 names no map level (\"%s\"); the game has no main map", MapList[0].c_str());
}

// An entry that names no map level keeps a null slot, which MapLevel passes on as null. A Level is
// created only when the slot is empty, so a later call loads into the same object.
void CMap::LoadMapLevel(int entry) {
  const std::string& name = MapList[static_cast<std::size_t>(entry)];
  if (!IsMapName(name)) return;
  Level*& level = m_arrayMapLevels[static_cast<std::size_t>(entry)];
  if (!level) level = new Level;
  const int loaded = level->load(name.c_str(), "123456789");
  if (!loaded) qelLOG('E', "map level %s cannot be loaded: %s", name.c_str(), level->error());
  // Only entry 0 sets this text, and a successful load clears the text of an earlier failure.
  if (entry == 0) m_strMainMapError = loaded ? "" : level->error();
  MarkMapObjects(*level);
}

void CMap::Reset() {
  fSaveProgress = 1;
  m_fOpenAtOnce = 0;
  m_fLevelDone = 0;
  for (int i = 0; i < nSuma; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    if (!m_arrayMapLevels[n] || MapList[n].empty()) continue;
    qelCHECK(IsMapName(MapList[n]),
             "UWAGA!!! CMap::Reset - mam zdeletowac level nie bedacy mapa!!!!!!");
    LoadMapLevel(i);
  }
  // The owners hold object numbers and sprite pointers taken from the old contents of the levels,
  // so these must not outlive the reload above.
  ClearOwners();
  m_arrayEntrancesToVisit.fill({0, 0, 0});
  m_nCurrentEntry = m_nPreviousEntry = nPathAmount = nEntrancesToVisit = 0;
  // With no level remembered, the next RegisterWith treats even the same Level object as a new one
  // and empties the path table.
  m_lpShownLevel = nullptr;
  // Reads through m_strSlotPath, so the slot has to be chosen before Reset is called.
  ReadDeletedObjects();
}

// Zero nX and nY are what make a path slot free (IsFree). The secrets table is cleared along with
// the owners, so ReadStatePart has to come after Reset, or its values are lost.
void CMap::ClearOwners() {
  for (CLevelEntrance* e : m_arrayEntrances)
    if (e) e->fVisible = e->nLevelObject = e->fSecondFlag = 0;
  for (std::size_t i = 0; i < m_arrayPaths.size(); ++i) {
    if (CLevelPath* p = m_arrayPaths[i]) {
      p->nLevelObject = p->fDone = p->fOpened = 0;
      p->lpSprite = nullptr;
      p->nX = p->nY = 0;
      p->x = p->y = 0.0;
    }
    m_anSecrets[i] = {0, 0};
  }
}

// Hides every "EntranceDisable" object, and objects of the four map types only while their variant
// bit is set.
void CMap::MarkMapObjects(Level& level) {
  int types[4];
  for (int t = 0; t < 4; ++t) types[t] = level.typenum(kMapTypes[t]);
  const int disabled = level.typenum("EntranceDisable");
  for (int n = 1; n < level.size; ++n) {
    Lobject& o = level[n];
    const int type = o.type_number();
    // Type 0 is left out before any comparison, so should typenum give 0 for a name, no object can
    // match it.
    if (type == 0) continue;
    bool hide = type == disabled;
    for (int t : types)
      if (type == t && (o.type & Lobject::type_variant)) hide = true;
    if (hide) o.view |= Lobject::view_hidden;
  }
  level.update(0);
}

void CMap::RegisterWith(Level& level) {
  if (m_lpShownLevel != &level) {
    // fOpened has to be cleared here because BuildPath does not set it. fDone, the sprite and the
    // frame may stay: zero nX and nY free the slot, and BuildPath fills those fields when it takes
    // the slot again.
    for (CLevelPath* p : m_arrayPaths)
      if (p) p->nLevelObject = p->fOpened = p->nX = p->nY = 0;
    for (CLevelEntrance* e : m_arrayEntrances)
      if (e) e->nLevelObject = -100;
    nPathAmount = 0;
    nEntrancesToVisit = 0;
    m_lpShownLevel = &level;
  }
  lpLevel = &level;
  level.bregister("Entrance*", *this);
  level.bregister("Path*", *this);
}

void CMap::builder() {
  if (!Buildable::bo) return;
  Lobject& object = *Buildable::bo;
  const int kind = object.status & kFlagKindMask;
  if (kind == kFlagKindEntrance) {
    BuildEntrance(object, Buildable::bo_num);
  } else if (kind == kFlagKindPath) {
    BuildPath(object, Buildable::bo_num, *Buildable::bo_spr);
  }
}

// The object's frame number is the map entry it leads to: frame 5 uses m_arrayEntrances[5]. A
// frame of nSuma or more has no entry, so it is reported and nothing is built.
void CMap::BuildEntrance(Lobject& object, int number) {
  const int enterIdent = object.frame;
  if (enterIdent >= nSuma) {
    char message[256];
    std::snprintf(message, sizeof message,
                  "UWAGA {Entrance (%d,%d)}. Jakis pajac położył w ledzie wejście do lewelu kórego klatka sugeruje nie "
                  "istniejący lewelblad!!!",
                  object.x, object.y);
    Refuse("enterIdent<nSuma", message);
    return;
  }
  if (enterIdent >= kMaxEntries || !m_arrayEntrances[static_cast<std::size_t>(enterIdent)]) return;
  CLevelEntrance& e = *m_arrayEntrances[static_cast<std::size_t>(enterIdent)];
  e.nLevelObject = number;
  e.fVisible = (object.type & Lobject::type_variant) ? 0 : 1;
  e.fSecondFlag = (object.status & kFlagSecond) ? 1 : 0;
  e.x = object.x;
  e.y = object.y;
  if (e.fVisible && m_lpPlatforms && m_lpSprPlama) {
    // The owner list ends with a null pointer. Only paths already written into the platform map
    // are found, so an entrance built before its paths is not queued by this call.
    for (Buildable** owner = m_lpPlatforms->check(object.x, object.y, *m_lpSprPlama, 0, 0); *owner; ++owner) {
      auto* path = dynamic_cast<CLevelPath*>(*owner);
      // One unopened path is enough to queue the entrance, since UpdatePaths repeats the same
      // probe and handles every path it finds there.
      if (!path || path->fOpened) continue;
      bool queued = false;  // a look in the frame and one in the tick queue it once
      for (int i = 0; i < nEntrancesToVisit; ++i)
        queued = queued || m_arrayEntrancesToVisit[static_cast<std::size_t>(i)].entry == enterIdent;
      if (queued) break;
      if (nEntrancesToVisit >= kMaxEntrancesToVisit) {
        Refuse("nEntrancesToVisit<10",
               "UWAGA Jakis niespodziewany blad!!! Ilosc wejsc do leweli ktore trzeba sprawdzic przekroczyla "
               "dopuszczalny zakres (10)");
        break;
      }
      m_arrayEntrancesToVisit[static_cast<std::size_t>(nEntrancesToVisit++)] = {object.x, object.y, enterIdent};
      break;
    }
  }
  // Locked entrances are written too, with fVisible 0, so that OpensFrom can compare their entries
  // and OpenPath can uncover them.
  if (m_lpActors && Buildable::bo_spr) m_lpActors->write(object.x, object.y, *Buildable::bo_spr, object.frame, 0, &e, 0);
}

// Takes the slot that already holds this object number, or else the first free one. Slots fill
// from 0 without gaps, so a new path lands on slot == nPathAmount: after three paths the fourth
// gets slot 3. A known path keeps its animation state and is only written into the platform map
// again.
void CMap::BuildPath(Lobject& object, int number, Sprite& sprite) {
  int slot = 0;
  while (slot < kMaxPaths) {
    const CLevelPath& p = *m_arrayPaths[static_cast<std::size_t>(slot)];
    if (p.nLevelObject == number || p.IsFree()) break;
    ++slot;
  }
  if (slot == nPathAmount) {
    if (nPathAmount >= kMaxPaths) {
      Refuse("nPathAmount<100",
             "UWAGA Jakis niespodziewany blad!!! Ilosc sciezek na levelu przekroczyla dopuszczalny zakres (100)");
      return;
    }
    CLevelPath& p = *m_arrayPaths[static_cast<std::size_t>(slot)];
    p.nLevelObject = number;
    p.nX = object.x;
    p.nY = object.y;
    p.x = object.x;
    p.y = object.y;
    // The delay is the upper four bits of the low byte: a param2 of 0x30 gives 3 ticks between
    // frames.
    p.nFrameDelay = p.nTimeLeft = (object.param2 >> 4) & 0x0f;
    // Bit 1 means from the lowest entrance, bit 0 from the highest. A param of 3 sets both, which
    // becomes fFromAny alone; with neither bit set, OpensFrom never lets the path open.
    p.fFromLowest = (object.param >> 1) & 1;
    p.fFromHighest = object.param & 1;
    p.fFromAny = p.fFromLowest && p.fFromHighest;
    if (p.fFromAny) p.fFromLowest = p.fFromHighest = 0;
    p.lpSprite = &sprite;
    p.nFrame = object.frame;
    p.fDone = 0;
    ++nPathAmount;
  }
  if (slot >= kMaxPaths || m_arrayPaths[static_cast<std::size_t>(slot)]->nLevelObject != number) {
    // No slot holds the path (the table is full): it is not written.
    Refuse("Iter<100", "TO NIE MIAŁO PRAWA WYSTĄPIĆ!!!!");
    return;
  }
  if (m_lpPlatforms) m_lpPlatforms->write(object.x, object.y, sprite, object.frame, 0, m_arrayPaths[static_cast<std::size_t>(slot)], 0);
}

// Compares the visited entry with all entrances that touch the path. If entries 3 and 5 touch it,
// a path with fFromLowest opens from 3 but not from 5, and one with fFromHighest the other way
// round. The visited entrance is equal to itself and so refuses nothing.
bool CMap::OpensFrom(const CLevelPath& path, const EntranceToVisit& entrance) {
  if (path.fFromAny) return true;
  if (!path.fFromLowest && !path.fFromHighest) return false;
  if (!m_lpActors || !path.lpSprite) return false;
  for (Buildable** owner = m_lpActors->check(path.nX, path.nY, *path.lpSprite, path.nFrame, 0); *owner; ++owner) {
    auto* e = dynamic_cast<CLevelEntrance*>(*owner);
    if (!e || e->GetFlags() != kKindMapEntrance) continue;
    if (path.fFromLowest && e->GetIndex() < entrance.entry) return false;
    if (path.fFromHighest && e->GetIndex() > entrance.entry) return false;
  }
  return true;
}

// Each call moves the opening one step. With 3 phases, a delay of 2 and frame 0, calls 1 and 2
// count down, call 3 shows frame 1, calls 4 and 5 count down, call 6 shows frame 2, call 7 sets
// fDone and call 8 sets fOpened. After that the path no longer causes an entrance to be queued.
void CMap::OpenPath(CLevelPath& path, Level& level) {
  if (m_lpActors && path.lpSprite) {
    std::vector<CLevelEntrance*> touched;
    for (Buildable** owner = m_lpActors->check(path.nX, path.nY, *path.lpSprite, path.nFrame, 0); *owner; ++owner)
      if (auto* e = dynamic_cast<CLevelEntrance*>(*owner); e && e->GetFlags() == kKindMapEntrance) touched.push_back(e);
    // fDone is still the value from before this call, so in the animated case the entrances appear
    // one call after the animation ends, together with fOpened.
    if (m_fOpenAtOnce || path.fDone) {
      for (CLevelEntrance* e : touched) {
        if (e->nLevelObject <= 0 || e->nLevelObject >= level.size) continue;
        // Only the hidden bit goes. The variant bit, from which BuildEntrance derives fVisible, is
        // left as it is; MarkEntranceDone clears that one.
        level[e->nLevelObject].view &= static_cast<std::uint16_t>(~Lobject::view_hidden);
        level.update(e->nLevelObject);
      }
    }
  }
  if (path.nLevelObject <= 0 || path.nLevelObject >= level.size) return;
  Lobject& l = level[path.nLevelObject];
  const int frames = path.lpSprite ? path.lpSprite->phases : 1;
  if (path.fDone) {
    path.fOpened = 1;
  } else if (m_fOpenAtOnce) {
    // Jumps to the last frame and sets fDone, but fOpened still waits for the next call on this
    // path.
    l.frame = static_cast<std::uint16_t>(frames - 1);
    path.nTimeLeft = 0;
    path.nFrame = l.frame;
    path.fDone = 1;
  } else if (l.frame + 1 >= frames) {
    path.fDone = 1;
  } else if (path.nTimeLeft == 0) {
    ++l.frame;
    path.nTimeLeft = path.nFrameDelay;
    path.nFrame = l.frame;
  } else {
    qelCHECK(path.nTimeLeft > 0, "UWAGA czas do wyswietlenia nastepnej klatki animacji <= 0 !!!");
    --path.nTimeLeft;
  }
  l.type &= static_cast<std::uint16_t>(~Lobject::type_variant);
  l.view &= static_cast<std::uint16_t>(~Lobject::view_hidden);
  level.update(path.nLevelObject);
}

void CMap::UpdatePaths(int entry) {
  if (entry < 0) entry = m_nCurrentEntry;
  Level* level = MapLevel(entry);
  // Entries of levels started by name have no map level of their own, so the level last registered
  // is used, provided it is one of the kept map levels.
  if (!level && lpLevel && HoldsLevel(lpLevel)) level = lpLevel;
  for (int i = 0; i < nEntrancesToVisit && level && m_lpPlatforms && m_lpSprPlama; ++i) {
    const EntranceToVisit visit = m_arrayEntrancesToVisit[static_cast<std::size_t>(i)];
    // The paths are copied out first, so nothing done while opening them can disturb the list
    // being walked.
    std::vector<CLevelPath*> paths;
    for (Buildable** owner = m_lpPlatforms->check(visit.x, visit.y, *m_lpSprPlama, 0, 0); *owner; ++owner)
      if (auto* p = dynamic_cast<CLevelPath*>(*owner); p && p->GetFlags() == kKindMapPath) paths.push_back(p);
    for (CLevelPath* p : paths)
      if (OpensFrom(*p, visit)) OpenPath(*p, *level);
  }
  // The queue is dropped even when no level was found. m_fOpenAtOnce, set by LevelDone, lasts for
  // one call only.
  nEntrancesToVisit = 0;
  m_fOpenAtOnce = 0;
}

// Entry 102 is extra name 2. The result refers into the map's own tables, and an EntryOf that adds
// a name can invalidate a reference to an extra name.
const std::string& CMap::LevelName(int entry) const {
  if (entry >= 0 && entry < nSuma && !MapList[static_cast<std::size_t>(entry)].empty())
    return MapList[static_cast<std::size_t>(entry)];
  const int extra = entry - kMaxEntries;
  if (extra >= 0 && extra < static_cast<int>(m_astrExtraNames.size())) return m_astrExtraNames[static_cast<std::size_t>(extra)];
  return nSuma > 0 && !MapList[0].empty() ? MapList[0] : m_strMainMap;
}

// Compares names exactly, with regard to case. An unknown name is never refused: the first one
// gets entry 100, the next 101.
int CMap::EntryOf(const std::string& levelName) {
  for (int i = 0; i < nSuma; ++i)
    if (MapList[static_cast<std::size_t>(i)] == levelName) return i;
  for (std::size_t n = 0; n < m_astrExtraNames.size(); ++n)
    if (m_astrExtraNames[n] == levelName) return kMaxEntries + static_cast<int>(n);
  int number = 0;
  char key[16];
  // Tries the numbers 1 to 255 and stops at the first match; without one the number stays 0, which
  // LevelNumber also returns for an unknown entry.
  for (int n = 1; n < kLevelListBound && m_lpIni && !number; ++n) {
    std::snprintf(key, sizeof key, "%d", n);
    if (m_lpIni->GetString("Levels.List", key, "") == levelName) number = n;
  }
  m_astrExtraNames.push_back(levelName);
  m_anExtraNumbers.push_back(number);
  return kMaxEntries + static_cast<int>(m_astrExtraNames.size()) - 1;
}

int CMap::LevelNumber(int entry) const {
  if (entry >= 0 && entry < nSuma) return m_anLevelNumbers[static_cast<std::size_t>(entry)];
  const int extra = entry - kMaxEntries;
  if (extra >= 0 && extra < static_cast<int>(m_anExtraNumbers.size())) return m_anExtraNumbers[static_cast<std::size_t>(extra)];
  return 0;
}

Level* CMap::MapLevel(int entry) const {
  return (entry >= 0 && entry < nSuma) ? m_arrayMapLevels[static_cast<std::size_t>(entry)] : nullptr;
}

bool CMap::HoldsLevel(const Level* level) const {
  if (!level) return false;
  for (const Level* l : m_arrayMapLevels)
    if (l == level) return true;
  return false;
}

CLevelEntrance* CMap::Entrance(int entry) const {
  return (entry >= 0 && entry < kMaxEntries) ? m_arrayEntrances[static_cast<std::size_t>(entry)] : nullptr;
}

CLevelPath* CMap::Path(int slot) const {
  return (slot >= 0 && slot < kMaxPaths) ? m_arrayPaths[static_cast<std::size_t>(slot)] : nullptr;
}
