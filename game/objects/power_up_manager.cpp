/*
 * Owns the pool of collectible items and fills it from two sides: the builder places the level's
 * own records, and Shoot throws drops from creatures. Init must come before Load, because Load
 * sizes the pool and picks sprites from the tables Init reads. The pool holds the placed items
 * first and the drops after them, and m_aIndexMap ties a record number to its object for both.
 * Shoot walks the drop part as a ring through g_nPreparedObjects, a global counter, starting at
 * the value it had when Load ended.
 */
#include "objects/power_up_manager.h"

#include <algorithm>

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// Drops are shown with this slot, and SlotOfKind falls back to it for food and for unknown kinds.
constexpr int kHoneySlot = 30;

// A weight far past the shipped ones (at most 10) still draws as a designer means it.
constexpr long kMaxWeight = 1000;
// Every drop of the pool is an object with a sound source of its own (the shipped tables
// make 329): more could never be placed at once, and would take the sources of the rest.
constexpr int kMaxDropPool = 400;
constexpr int kRandomRecord = 0xff;

// The keys of a weighted table, in the order their codes are appended.
struct Weight {
  const char* key;
  std::uint16_t kind;
};
constexpr Weight kWeights[] = {
    {"Heart", kPowerUpHeart},   {"TrippleHeart", kPowerUpTrippleHeart}, {"Coin", kPowerUpCoin},
    {"Food", kPowerUpFood},     {"Honey", kPowerUpFood},                {"HeartBank", kPowerUpHeartBank},
    {"Immortality", kPowerUpImmortality}, {"NULLS", kPowerUpNulls},     {"JJ", kPowerUpJJ},
    {"Glide", kPowerUpGlide},   {"Sword", kPowerUpSword},
};

// Drop-table sections by number 2 .. 20.
constexpr const char* kDropSections[CPowerUpManager::kDropTables] = {
    "PowerUp.Stwory.Random.BeeHive",   "PowerUp.Stwory.Random.BeeSwarm",  "PowerUp.Stwory.Random.Gull",
    "PowerUp.Stwory.Random.Mosquito",  "PowerUp.Stwory.Random.FlyTseTse", "PowerUp.Stwory.Random.Wasp",
    "PowerUp.Stwory.Random.Snake",     "PowerUp.Stwory.Random.Snail",     "PowerUp.Stwory.Random.Rosiczka",
    "PowerUp.Stwory.Random.Clam",      "PowerUp.Stwory.Random.SmallClam", "PowerUp.Stwory.Random.HedgeHog",
    "PowerUp.Stwory.Random.Spider",    "PowerUp.Stwory.Random.Monster",   "PowerUp.Stwory.Random.Turtle",
    "PowerUp.Stwory.Random.CannonPlant", "PowerUp.Stwory.Random.Stump",   "PowerUp.Stwory.Random.SpiderSmall",
    "PowerUp.Stwory.Random.Bat",
};

// Sprite keys of the slots; slot 8 shows a power-up of no worth drawn for a random record.
const char* SlotKey(int slot) {
  // The order must match both the kinds Init gives to slots 0 to 7 and the numbers SlotOfKind
  // returns; the food keys stand for slots 21 to 30 in the same way.
  static constexpr const char* kBasic[] = {"sprPowerUpCoin",    "sprPowerUpHeart",       "sprPowerUpTrippleHeart",
                                           "sprPowerUpHeartBank", "sprPowerUpImmortality", "sprPowerUpJJ",
                                           "sprPowerUpGlide",   "sprPowerUpSword",       "sprPowerUpNulls"};
  static constexpr const char* kFood[] = {"sprPowerUpBanana", "sprPowerUpAppleGreen", "sprPowerUpAppleRed",
                                          "sprPowerUpRaspberry", "sprPowerUpPear", "sprPowerUpChicken",
                                          "sprPowerUpMeat", "sprPowerUpCherry", "sprPowerUpCarrot",
                                          "sprPowerUpHoney"};
  if (slot >= 0 && slot <= 8) return kBasic[slot];
  if (slot >= 21 && slot <= 30) return kFood[slot - 21];
  // Slots 9 to 20 and those from 31 on have no key, and Load leaves their sprites null.
  return nullptr;
}

// DropTable returns a reference, so a number out of range needs an empty table that outlives the
// call.
const std::vector<std::uint16_t> kEmpty;

}  // namespace

CPowerUpManager::CPowerUpManager(Level* level) : CObjectManager(level, "PowerUpManager", {"powerup*"}) {}

CPowerUpManager::~CPowerUpManager() {
  FreePool();
  FreeSlots();
}

// A weight becomes that many copies of the kind, so an even draw over the table is a weighted one:
// Coin 3 and Heart 1 make four entries, and the heart comes up once in four. Food and Honey append
// the same kind, so their weights add up. A missing key counts as 0.
std::vector<std::uint16_t> CPowerUpManager::BuildTable(qelCIni& ini, const char* section) {
  std::vector<std::uint16_t> table;
  for (const Weight& w : kWeights) {
    const long count = BoundedIniInt(ini, "PowerUp.ini", section, w.key, 0, 0, kMaxWeight);
    for (long i = 0; i < count; ++i) table.push_back(w.kind);
  }
  return table;
}

void CPowerUpManager::Init() {
  // Slots not named below keep kind 0, slot 8 among them.
  std::fill(std::begin(m_anSlotKind), std::end(m_anSlotKind), 0);
  const std::uint16_t basic[] = {kPowerUpCoin, kPowerUpHeart, kPowerUpTrippleHeart, kPowerUpHeartBank,
                                 kPowerUpImmortality, kPowerUpJJ, kPowerUpGlide, kPowerUpSword};
  for (int slot = 0; slot < 8; ++slot) m_anSlotKind[slot] = basic[slot];
  for (int slot = 21; slot <= 30; ++slot) m_anSlotKind[slot] = kPowerUpFood;
  FreeSlots();
  qelCIni ini('.', '=', '[', ']');
  const int opened = ini.Open("PowerUp.ini");
  qelCHECK_TEXT(opened, "0", "UWAGA! Nie da sie otworzyc pliku:  PowerUp.ini", qelMsgAssertionFailed);
  if (!opened) qelLOG('W', "UWAGA! Nie da sie otworzyc pliku:  PowerUp.ini");
  // The pool gets one drop object for each entry of each table, so raising a weight also raises
  // the number of drops that can be in play.
  m_nDropPoolSize = 0;
  for (int n = 0; n < kDropTables; ++n) {
    // Without the file the tables are emptied, not left from an earlier Init: creatures then drop
    // nothing and random records are not built, while other placed items still work.
    m_drops[n] = opened ? BuildTable(ini, kDropSections[n]) : std::vector<std::uint16_t>{};
    m_nDropPoolSize += static_cast<int>(m_drops[n].size());
  }
  if (m_nDropPoolSize > kMaxDropPool) {
    qelLOG('W', "PowerUp.ini: the drop tables weigh %d in all; %d drops are made", m_nDropPoolSize, kMaxDropPool);
    m_nDropPoolSize = kMaxDropPool;
  }
  m_placement = opened ? BuildTable(ini, "PowerUp.SetOnLevel.Random") : std::vector<std::uint16_t>{};
  // No table is chosen yet, so a Shoot with a number out of range does nothing until a valid one
  // has come.
  m_nSelected = -1;
  m_nDisplayCounter = 0;
}

const std::vector<std::uint16_t>& CPowerUpManager::DropTable(int number) const {
  return number >= 2 && number < 2 + kDropTables ? m_drops[number - 2] : kEmpty;
}

CPowerUp* CPowerUpManager::PoolObject(int n) const {
  return n >= 0 && n < static_cast<int>(m_pool.size()) ? m_pool[static_cast<std::size_t>(n)] : nullptr;
}

// Gives the slot whose sprite stands for a kind. Load and the builder must both go through it, or
// a random record could draw a kind whose sprite was not loaded.
int CPowerUpManager::SlotOfKind(int kind) {
  switch (kind) {
    case kPowerUpCoin: return 0;
    case kPowerUpHeart: return 1;
    case kPowerUpTrippleHeart: return 2;
    case kPowerUpHeartBank: return 3;
    case kPowerUpImmortality: return 4;
    case kPowerUpJJ: return 5;
    case kPowerUpGlide: return 6;
    case kPowerUpSword: return 7;
    case kPowerUpNulls: return 8;
    default: return kHoneySlot;
  }
}

void CPowerUpManager::FreeSlots() {
  for (Sprite*& sprite : m_apSlots) {
    delete sprite;
    sprite = nullptr;
  }
}

void CPowerUpManager::FreePool() {
  for (CPowerUp* object : m_pool) delete object;
  m_pool.clear();
}

// The index map and the placed count are left alone here; Load resets them before it uses them.
void CPowerUpManager::Unload() {
  FreePool();
  FreeSlots();
  m_sounds.ReleaseAll();
}

// Counts the level's items, loads just the sprites they need and then makes the objects. An early
// return leaves an empty pool, for which PoolObject gives null, so the builder places nothing.
void CPowerUpManager::Load() {
  FreePool();
  FreeSlots();
  m_aIndexMap.Destruct();
  m_nPlacedCount = 0;
  Level* level = lpLevel;
  if (!level || level->size <= 0) return;
  m_aIndexMap.Construct(static_cast<DWORD>(level->size));
  if (!m_aIndexMap.GetData()) return;
  const int coin = level->typenum("PowerUpCoin");
  const int plain = level->typenum("PowerUp");
  const int food = level->typenum("PowerUpFood");
  const int random = level->typenum("PowerUpRandom");
  bool needs[kSlots] = {};
  needs[kHoneySlot] = true;  // every drop shows the honey
  const Lobject* table = CTheGame::tabLevelObjects.GetData();
  const int copied = static_cast<int>(CTheGame::tabLevelObjects.GetSize());
  for (int i = 0; i < level->size; ++i) {
    // Stands for a record without an object: PoolObject turns a negative index into null. The map
    // and the table count from 0 while record numbers count from 1, so record 7 is entry 6.
    m_aIndexMap[i] = -10;
    if (!table || i >= copied) continue;
    const Lobject& record = table[i];
    const int type = record.type_number();
    const int slot = record.user.short1;
    if (type == 0) continue;
    if (type == coin) {
      needs[0] = true;
    } else if (type == plain) {
      // A slot outside 1 to 7 loads no sprite, yet the record is still counted below and gets an
      // object.
      if (slot >= 1 && slot <= 7) needs[slot] = true;
    } else if (type == food) {
      if (slot >= 21 && slot <= 30)
        needs[slot] = true;
      else
        Fault("0", "uwaga nie okreslony Food!!! (record %d, slot %d)", i + 1, slot);
    } else if (type == random) {
      Fault("0",
            "Tego się ,miało nie używać!!!! wylacz to bo moze się okazać, że niektóre sprajty PowerUp-ów są nie "
            "załadowane!!!");
      // The kinds a random record may become all get their sprites.
      for (std::uint16_t kind : m_placement) needs[SlotOfKind(kind)] = true;
    } else {
      continue;
    }
    // Objects are numbered in record order without gaps, so three items among a hundred records
    // get 0, 1 and 2.
    m_aIndexMap[i] = m_nPlacedCount++;
  }
  for (int slot = 0; slot < kSlots; ++slot)
    if (needs[slot] && SlotKey(slot)) m_apSlots[slot] = CTheGame::LoadSprite(SlotKey(slot));
  // Placed items take the low indexes and drops the rest: 12 placed and 300 drops make 312
  // objects, with the first drop at 12. Shoot relies on this split.
  const int poolSize = m_nPlacedCount + m_nDropPoolSize;
  m_pool.reserve(static_cast<std::size_t>(poolSize));
  // Read once here, so the ini file is not asked again for each object.
  const CPowerUp::Tuning tuning = CPowerUp::ReadTuning();
  for (int n = 0; n < poolSize; ++n) {
    m_pool.push_back(new CPowerUp(level));
    m_pool.back()->SetTuning(tuning);
  }
  m_nCount = poolSize;
  m_sounds.Load("PowerUpSndGround", "SndPowerUpGround");
  // Reserved records before this one are already taken, so Load must run after whatever else
  // advances the counter for the level; otherwise drops would share those records.
  m_nFirstFreeReserved = g_nPreparedObjects;
}

void CPowerUpManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  // Kept in a member because Shoot gives the same sprite number to its drops, which have no record
  // sprite of their own.
  m_nLastRecordSprite = record->sprite;
  const bool random = (record->param & 0xff) == kRandomRecord;
  // Only a random record needs the placement table; placed coins, hearts and food do not.
  if (random && m_placement.empty()) {
    Fault("0", "CPowerUpManager::builder: random record %d, but [PowerUp.SetOnLevel.Random] is empty: not built",
          Buildable::bo_num);
    return;
  }
  const int remember = record->status & 1;
  const int isStatic = (record->status >> 1) & 1;
  const int restOnPowerUps = (record->status >> 2) & 1;
  const int slot = record->user.short1;
  // The four bits hold the delay less one: 0 gives 1 tick a frame and 15 gives 16, so the delay is
  // never 0.
  const int frameDelay = ((record->param2 >> 4) & 0xf) + 1;
  int kind = 0;
  Sprite* sprite = nullptr;
  std::size_t drawn = 0;
  if (!random) {
    // Checked before the two arrays are indexed with a word that comes from the level data. A
    // random record skips this, since its slot comes from the kind drawn.
    if (slot < 0 || slot >= kSlots) {
      Fault("(DWORD)(nPos-m_nFirst)<m_dwSize", "CPowerUpManager::builder: record %d has slot word %d (0..39): not built",
            Buildable::bo_num, slot);
      return;
    }
    kind = m_anSlotKind[slot];
    sprite = m_apSlots[slot];
  } else {
    qelCHECK_TEXT(false, "0", "Jaki random!!! Tego sie mialo nie uzywac!!!!!!", qelMsgAssertionFailed);
    // The table is known not to be empty here, which the modulo needs.
    drawn = static_cast<std::size_t>(GameRandom()) % m_placement.size();
    kind = m_placement[drawn];
    sprite = m_apSlots[SlotOfKind(kind)];
  }
  // A placed record's object, or a drop's (beyond the placed ones) that parked and is built
  // again from its record.
  const int index = BuildIndex(Buildable::bo_num);
  CPowerUp* object = PoolObject(index);
  // Each return from here up to Init leaves the record active and the placement table whole.
  if (!object) return;
  if (!sprite) {
    Fault("0", "CPowerUpManager::builder: record %d: slot %d holds no sprite: not built", Buildable::bo_num, slot);
    return;
  }
  object->Init(Buildable::bo_num, m_nLastRecordSprite, record->x, record->y, 0.0, 0.0, isStatic, restOnPowerUps,
               remember, frameDelay, kind, TakeDisplayPriority(kDropBand), sprite, &m_sounds);
  if (random) {
    // Random records draw without replacement for the rest of the level.
    m_placement[drawn] = m_placement.back();
    m_placement.pop_back();
  }
  Buildable::bo_setactive(0);
}

// Throws one drop from a creature, using the next reserved record and the object paired with it.
// The table only decides whether anything falls: an empty one gives no drop, and any other gives
// the honey food worth 30.
void CPowerUpManager::Shoot(int table, int, double px, double py, double pvx, double pvy, CTheGame*) {
  // A number outside 2 to 20 keeps the table chosen by an earlier call.
  if (table >= 2 && table < 2 + kDropTables) m_nSelected = table - 2;
  if (m_nSelected < 0 || m_drops[m_nSelected].empty()) return;
  Level* level = lpLevel;
  if (!level) return;
  const Plane& plane = level->object_plane();
  // Drops live only in the reserved block, after what the level's containers took.
  const int free = std::min(plane.reserved - m_nFirstFreeReserved, m_nDropPoolSize);
  if (plane.first_reserved <= 0 || free <= 0) {
    Fault("level->plane[1][level->active[1]].reserved > nShootIndex",
          "CPowerUpManager::Shoot - za malo elementow zarezerwowanych w tym levelu!!!");
    return;
  }
  // The counter is shared, so a value outside this ring is brought back to its start before it
  // becomes an index.
  if (g_nPreparedObjects < m_nFirstFreeReserved || g_nPreparedObjects >= m_nFirstFreeReserved + free)
    g_nPreparedObjects = m_nFirstFreeReserved;
  // The same k picks the record and the object: with the first free at 10 and the counter at 13, k
  // is 3, and the object is the fourth after the placed ones.
  const int k = g_nPreparedObjects - m_nFirstFreeReserved;
  const int localNum = plane.first_reserved + g_nPreparedObjects;
  CPowerUp* object = PoolObject(m_nPlacedCount + k);
  if (!object || localNum <= 0 || localNum >= level->size) return;
  // An object is free again only when ReturnToLevel has cleared m_fPlaced; placing it sooner would
  // pull it away from where it lies. The counter stays, so the next call tries the same object.
  if (object->m_fPlaced) {
    Fault("0", "CPowerUpManager::Shoot: the drop of record %d is still in play: no drop", localNum);
    return;
  }
  // The value is not used; the call only takes one number from the generator.
  GameRandom();
  // Lets the builder find this object again from its record after it has parked.
  m_aIndexMap[localNum - 1] = m_nPlacedCount + k;
  // The record is the object's own: the level does not draw it.
  (*level)[localNum].view |= Lobject::view_hidden;
  object->Init(localNum, m_nLastRecordSprite, px, py, pvx, pvy, 0, 0, 0, 1, CPowerUp::kDropMarker,
               TakeDisplayPriority(kDropBand), m_apSlots[kHoneySlot], &m_sounds);
  // Wraps inside the ring: with 40 free from 10 on, the counter goes from 49 back to 10.
  g_nPreparedObjects = m_nFirstFreeReserved + (k + 1) % free;
}
