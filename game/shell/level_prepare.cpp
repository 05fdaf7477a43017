// The level preparation's main pass: every record once, in number order, by its type.
#include "shell/level_prepare.h"

#include <cstdio>

#include "base/globals.h"
#include "frontend/map.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/level.h"

using namespace level_prep;

namespace {

constexpr const char* kNeverDisplayedSection = "Sprajty.Nigdy.Nie.Wyswietlane";

// Food kind (word 20) and amount (word 22) by the frame chosen in the level file.
constexpr std::int16_t kFoodKind[10] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
constexpr std::int16_t kFoodAmount[10] = {20, 10, 10, 5, 10, 50, 75, 5, 10, 30};

// The taken-objects list as its readers see it: up to the first record of level 0 and
// object 0, never past its count.
struct TakenList {
  const DeletedObjElement* records;
  int count;

  template <typename F>
  void ForEach(F f) const {
    for (int i = 0; records && i < count; ++i) {
      if (records[i].nLevel == 0 && records[i].nObject == 0) break;
      if (f(records[i])) break;
    }
  }
  bool Holds(int level, int object) const {
    bool found = false;
    ForEach([&](const DeletedObjElement& e) { return found = (e.nLevel == level && e.nObject == object); });
    return found;
  }
  int ScrollPieces() const {
    int pieces = 0;
    ForEach([&](const DeletedObjElement& e) {
      if (e.nValue != 0) ++pieces;
      return false;
    });
    return pieces;
  }
};

bool Is(const char* name, const char* wanted) { return name && EqualsIgnoringCase(name, wanted); }

struct StartChoice {
  bool set = false;         // the start point has been chosen
  bool zeroSeen = false;    // an entrance 0 exists (the fallback of a missing wanted entrance)
  int zeroX = 0, zeroY = 0;
};

void Entrance(Level& level, Lobject& record, StartChoice& start) {
  if (record.link == 0)
    Report("objL->link>0",
           "CKezoApp::PrepareLevel->StartLevel:  UWAGA!!!   niezlinkowany wejścia do levelu (x=%d,y=%d)  z żadnym "
           "wyjściem!!!",
           record.x, record.y);
  if (record.frame == 0 && !start.zeroSeen) {
    start.zeroSeen = true;
    start.zeroX = record.x;
    start.zeroY = record.y;
  }
  if (fLevelNext) {
    if (record.frame != g_nEntrance) return;
    fLevelNext = 0;
  } else if (start.set || record.frame != 0) {
    return;
  }
  start.set = true;
  level.start_x = record.x;
  level.start_y = record.y;
}

void PowerUp(Lobject& record) {
  if (record.frame > 6) return;
  record.user.short1 = static_cast<std::int16_t>(record.frame + 1);
  if (record.frame == 2) record.status |= 1;
}

void Coin(Lobject& record) {
  if (record.type & Lobject::type_variant)
    record.status = static_cast<std::uint16_t>((record.status & ~2u) | 4u);
  else
    record.status = static_cast<std::uint16_t>((record.status & ~4u) | 2u);
}

void Food(Lobject& record) {
  if (record.frame >= 10) return;
  record.user.short1 = kFoodKind[record.frame];
  record.user.short2 = kFoodAmount[record.frame];
}

void BeeHive(Level& level) {
  const int j = NextReserved(level, 1);
  if (!j) return;
  // The honey waits far away until the hive drops it; the reserve is not advanced, so the
  // next record taken is this one again.
  Lobject& honey = level[j];
  SetType(level, honey, "PowerUpHoney");
  honey.x = honey.y = 4000;
  honey.type |= Lobject::type_active;
  honey.view |= Lobject::view_hidden;
}

void ByType(Level& level, int i, StartChoice& start) {
  Lobject& record = level[i];
  const char* type = level.type_name(record.type_number());
  if (Is(type, "deska")) {
    if (record.type & Lobject::type_variant) record.user.short1 |= 1;
  } else if (Is(type, "skrzynia")) {
    record.user.short1 = static_cast<std::int16_t>(record.frame);
  } else if (Is(type, "Bomb")) {
    const int carrier = record.link;
    if (carrier > 0 && carrier < level.size && Is(level.type_name(level[carrier].type_number()), "Gull")) {
      record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
      record.view |= Lobject::view_hidden;
    }
  } else if (Is(type, "beehive")) {
    BeeHive(level);
  } else if (Is(type, "StartLevel")) {
    Entrance(level, record, start);
  } else if (IsRingDevice(type)) {
    MarkRing(level, i);
  } else if (Is(type, "winda_marker") || Is(type, "Specialna_winda_marker") || Is(type, "karuzela_marker") ||
             Is(type, "Teleport_marker")) {
    record.status |= 1;
  } else if (Is(type, "PowerUp")) {
    PowerUp(record);
  } else if (Is(type, "PowerUpCoin")) {
    Coin(record);
  } else if (Is(type, "PowerUpFood")) {
    Food(record);
  } else if (Is(type, "Mosquito") || Is(type, "Wasp") || Is(type, "Mucha")) {
    PrepareFlyer(level, i);
  }
}

}  // namespace

std::set<std::string> ReadNeverDisplayedSprites() {
  std::set<std::string> names;
  qelCIni ini('.', '=', '[', ']');
  if (!ini.Open("SpritesInfo.ini")) {
    Report("ini.Open(\"SpritesInfo.ini\")", "%s", "UWAGA! Nie da sie otworzyc pliku:  SpritesInfo.ini");
    return names;
  }
  char key[16];
  for (int n = 0;; ++n) {
    std::snprintf(key, sizeof key, "%d", n);
    const char* name = ini._GetString(kNeverDisplayedSection, key);
    if (!name) break;
    names.insert(name);
  }
  ini.Close();
  return names;
}

void PrepareLevelRecords(Level& level, const std::set<std::string>& neverDisplayed, const DeletedObjElement* taken,
                         int takenCount) {
  g_nSecretsTotal = 0;
  if (level.size < 2) return;  // a level without records has nothing to prepare
  FillChests(level);
  const TakenList list{taken, takenCount};
  g_nScrollPieces = list.ScrollPieces();
  StartChoice start;
  for (int i = 1; i < level.size; ++i) {
    Lobject& record = level[i];
    if (list.Holds(g_nLevel, i)) {
      record.view |= Lobject::view_hidden;
      record.type &= static_cast<std::uint16_t>(~Lobject::type_active);
      continue;
    }
    if (record.sprite != 0 && record.sprite < level.sprites.count() &&
        neverDisplayed.count(level.sprites.soper(record.sprite).name))
      record.view |= Lobject::view_hidden;
    if (record.type_number() != 0) ByType(level, i, start);
  }
  if (fLevelNext) {
    Report("!fLevelNext", "CKezoApp::PrepareLevel:nie zdefiniowano w levelu %d wejścia o numerze %d", g_nLevel,
           g_nEntrance);
    // The switch is served: the hero starts at entrance 0, else at the file's start point,
    // rather than the same level being loaded again on every tick.
    fLevelNext = 0;
    if (start.zeroSeen) {
      level.start_x = start.zeroX;
      level.start_y = start.zeroY;
      start.set = true;
    }
  }
  // A level without any entrance is a fault of its file, not of the program: said in the
  // log with the level's name, and the hero starts at the start point the file gives.
  if (!start.set)
    qelLOG('E',
           "CKezoApp::PrepareLevel:nie zdefiniowano w levelu %d żadnego wejścia ( a zatem i wyjścia ) - level %s has "
           "no entrance; the hero starts at its file's start point",
           g_nLevel, level.name);
  level.update(0);
}
