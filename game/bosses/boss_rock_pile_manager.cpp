/*
 * Holds the rock-pile boss and the stalactites of a level in one pool, places each when its record
 * is built and drops stalactites on request. Load makes the instances and lists the pool indexes
 * of the stalactites in m_arrayHanging, whose first nIloscStalaktytow entries are those not yet
 * dropped. The builder finds the instance through the record number, and FallStalaktyt shortens
 * the list, so both depend on Load having run.
 */
#include "bosses/boss_rock_pile_manager.h"

#include "base/game_random.h"
#include "bosses/boss_rock_pile.h"
#include "bosses/stalactite.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

// Each pair is the label the boss asks for and the name passed to the loader with it. A label
// changed here has to change in ChooseStateSprite, Run or ThrowRock too.
constexpr const char* kRockPileSprites[][2] = {
    {"BossRockPileSprDie", "sprBossRockPileDie"},         {"BossRockPileSprGoSleep", "sprBossRockPileGoSleep"},
    {"BossRockPileSprHit", "sprBossRockPileHit"},         {"BossRockPileSprJump", "sprBossRockPileJump"},
    {"BossRockPileSprSleep", "sprBossRockPileSleep"},     {"BossRockPileSprThrow", "sprBossRockPileThrow"},
    {"BossRockPileSprWait", "sprBossRockPileWait"},       {"BossRockPileSprWakeUp", "sprBossRockPileWakeUp"},
    {"BossRockPileSprPunch", "sprBossRockPilePunch"},     {"BossRockPileSprRock", "sprBossRockPileRock"},
    {"BossRockPileSprBar", "sprBossRockPileBar"},
};

constexpr const char* kRockPileSounds[][2] = {
    {"BossRockPileSndDie", "sndBossRockPileDie"},       {"BossRockPileSndGoSleep", "sndBossRockPileGoSleep"},
    {"BossRockPileSndHit", "sndBossRockPileHit"},       {"BossRockPileSndJump", "sndBossRockPileJump"},
    {"BossRockPileSndSleep", "sndBossRockPileSleep"},   {"BossRockPileSndThrow", "sndBossRockPileThrow"},
    {"BossRockPileSndWait", "sndBossRockPileWait"},     {"BossRockPileSndWakeUp", "sndBossRockPileWakeUp"},
    {"BossRockPileSndPunch", "sndBossRockPilePunch"},   {"SndBossDefeated", "sndBossDefeated"},
};

}  // namespace

CBossRockPileManager::CBossRockPileManager(Level* level)
    : CObjectManager(level, "BossRockPileManager", {"Stalaktyt*", "BossRockPile"}) {
  m_fRegisterLast = 1;
}

CBossRockPileManager::~CBossRockPileManager() { DeleteObjects(); }

// The hanging list holds indexes into the pool, so the two are emptied together.
void CBossRockPileManager::DeleteObjects() {
  m_objects.Clear();
  m_arrayHanging.Destruct();
  nIloscStalaktytow = 0;
}

void CBossRockPileManager::Load() {
  DeleteObjects();
  ScanLevel({"BossRockPile", "Stalaktyt"});
  if (m_nCount == 0 || !lpLevel) return;
  const int stalactiteType = lpLevel->typenum("Stalaktyt");
  const Lobject* table = CTheGame::tabLevelObjects.GetData();
  const int rows = static_cast<int>(CTheGame::tabLevelObjects.GetSize());
  int stalactites = 0;
  // A first pass counts the stalactites so that the index array can be made at its full size. Row
  // i of the table is record i + 1, hence the shift in each IndexOf call.
  for (int i = 0; table && i < rows; ++i)
    if (IndexOf(i + 1) >= 0 && table[i].type_number() == stalactiteType) ++stalactites;
  const bool made = m_objects.Make(m_nCount);
  if (stalactites > 0) m_arrayHanging.Construct(static_cast<DWORD>(stalactites));
  // If either allocation failed, everything is undone and m_nCount is 0, so no half-filled pool is
  // left.
  if (!made || (stalactites > 0 && !m_arrayHanging.GetData())) {
    DeleteObjects();
    m_nCount = 0;
    return;
  }
  for (const auto& sprite : kRockPileSprites) m_spriteLabels.Load(sprite[0], sprite[1]);
  for (const auto& sound : kRockPileSounds) m_sounds.Load(sound[0], sound[1]);
  for (int i = 0; table && i < rows; ++i) {
    const int index = IndexOf(i + 1);
    if (index < 0 || index >= m_nCount) continue;
    if (table[i].type_number() == stalactiteType) {
      auto* stalactite = new CStalactite(lpLevel);
      stalactite->x = table[i].x;
      stalactite->y = table[i].y;
      stalactite->Init();
      m_objects.Put(index, stalactite);
      // A stalactite is listed from loading on, not from its placement. The counter starts at 0
      // because DeleteObjects ran first.
      m_arrayHanging[nIloscStalaktytow++] = index;
    } else {
      auto* boss = new CBossRockPile(lpLevel);
      m_objects.Put(index, boss);
      boss->Init();
    }
  }
}

void CBossRockPileManager::Unload() {
  // The objects go before the sprites and sounds, since the builder hands a boss the addresses of
  // both tables.
  DeleteObjects();
  m_aIndexMap.Destruct();
  m_nCount = 0;
  m_spriteLabels.FreeAll();
  m_sounds.ReleaseAll();
}

void CBossRockPileManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  const int index = BuildIndex(Buildable::bo_num);
  CTheGame* object = index < 0 ? nullptr : Object(index);
  if (!object) return;
  // The counter runs from 0 to 249 and wraps, so priorities stay within 101000 to 101249.
  const int priority = CBossRockPile::kBand + m_nDisplayCounter;
  // Load chose the class by the record's type, but here bit 0 of its status decides. The casts
  // below catch a record where the two disagree; it is reported and returns before its active bit
  // is cleared.
  if (record->status & 1) {
    auto* stalactite = dynamic_cast<CStalactite*>(object);
    if (!stalactite) {
      Fault("bo->status & 1", "BossRockPileManager: record %d is marked a stalactite but is a rock pile: not built",
            Buildable::bo_num);
      return;
    }
    // When the build supplies no sprite, the one numbered in the record is taken from the level.
    Sprite* sprite = Buildable::bo_spr;
    if (!sprite && lpLevel) sprite = &lpLevel->sprites.soper(record->sprite);
    stalactite->Place(priority, record->x, record->y, sprite, record->frame);
    stalactite->idWLevelu = Buildable::bo_num;  // tells it apart; it never gives its record back
  } else {
    auto* boss = dynamic_cast<CBossRockPile*>(object);
    if (!boss) {
      Fault("!(bo->status & 1)", "BossRockPileManager: stalactite record %d lacks its stalactite mark: not built",
            Buildable::bo_num);
      return;
    }
    boss->Init(priority, &m_spriteLabels, &m_sounds);
  }
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
  m_nDisplayCounter = (m_nDisplayCounter + 1) % 250;
}

void CBossRockPileManager::FallStalaktyt(int n) {
  for (int k = 0; k < n; ++k) {
    // This also keeps the modulo below from dividing by zero.
    if (nIloscStalaktytow <= 0) {
      Fault("nIloscStalaktytow", "CBossRockPileManager::FallStalaktyt:  ustawiono za malo stalaktytow");
      return;
    }
    const int i = GameRandom() % nIloscStalaktytow;
    if (auto* stalactite = dynamic_cast<CStalactite*>(Object(m_arrayHanging[i]))) stalactite->Fall();
    // The last entry fills the gap, so the list stays dense without shifting. From {4, 7, 9},
    // picking index 0 drops object 4 and leaves {9, 7} with a count of 2; picking the last entry
    // just shortens the list.
    m_arrayHanging[i] = m_arrayHanging[nIloscStalaktytow - 1];
    m_arrayHanging[nIloscStalaktytow - 1] = 0;
    --nIloscStalaktytow;
  }
}
