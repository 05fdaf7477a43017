/*
 * Finds a level's native records, makes one object per record in the class its type calls for, and
 * sets each object in place when its record comes up for building. Load scans the level, loads
 * labels for the kinds found and fills the pool in the order of the indexed records. builder later
 * turns a record number into an index and fetches the object made for it, so both must keep to the
 * same numbering. The pool and m_lpOldMan share one object, and DeleteInstances clears the two
 * together.
 */
#include "creatures/native_manager.h"

#include <initializer_list>
#include <vector>

#include "creatures/native_aggressive.h"
#include "creatures/native_guerrilla.h"
#include "creatures/native_old_man.h"
#include "vidrane/level.h"

namespace {

constexpr const char* kAggressiveType = "Native_Agressive";
constexpr const char* kOldManType = "Native_OldMan";
constexpr const char* kGuerrillaType = "Native_Guerrilla";

// The label is the name the creatures ask for, as in SpriteOf("OldManSprGive"); the key goes to
// Load as its second argument. Renaming a label here means renaming it where the creature asks for
// it.
struct Label {
  const char* label;
  const char* key;
};

constexpr Label kAggressiveSprites[] = {
    {"AgressiveSprWalkLeft", "SprAgressiveNativeWalkLeft"},
    {"AgressiveSprWalkRight", "SprAgressiveNativeWalkRight"},
    {"AgressiveSprAttackLeft", "SprAgressiveNativeAttackLeft"},
    {"AgressiveSprAttackRight", "SprAgressiveNativeAttackRight"},
    {"AgressiveSprHitLeft", "SprAgressiveNativeHitLeft"},
    {"AgressiveSprHitRight", "SprAgressiveNativeHitRight"},
    {"AgressiveSprWatchLeft", "SprAgressiveNativeWatchLeft"},
    {"AgressiveSprWatchRight", "SprAgressiveNativeWatchRight"},
    {"AgressiveSprWatch2Left", "SprAgressiveNativeWatch2Left"},
    {"AgressiveSprWatch2Right", "SprAgressiveNativeWatch2Right"},
    {"AgressiveSprJumpLeft", "SprAgressiveNativeJumpLeft"},
    {"AgressiveSprJumpRight", "SprAgressiveNativeJumpRight"},
    {"AgressiveSprLandLeft", "SprAgressiveNativeLandLeft"},
    {"AgressiveSprLandRight", "SprAgressiveNativeLandRight"},
    {"AgressiveSprShootLeft", "SprAgressiveNativeShootLeft"},
    {"AgressiveSprShootRight", "SprAgressiveNativeShootRight"},
    {"AgressiveSprShootMissile", "SprAgressiveNativeShootMissile"},
};
constexpr Label kAggressiveSounds[] = {
    {"NativeAgresSndAttack", "SndAgresNativeAttack"}, {"NativeAgresSndHit", "SndAgresNativeHit"},
    {"NativeAgresSndLand", "SndAgresNativeLand"},     {"NativeAgresSndJump", "SndAgresNativeJump"},
    {"NativeAgresSndShoot", "SndAgresNativeShoot"},   {"NativeAgresSndThink", "SndAgresNativeThink"},
    {"NativeAgresSndWalk", "SndAgresNativeWalk"},     {"NativeAgresSndDie", "SndAgresNativeDie"},
};
constexpr Label kOldManSprites[] = {
    {"OldManSprGive", "SprOldManGive"},   {"OldManSprTalk", "SprOldManTalk"},
    {"OldManSprWait", "SprOldManWait"},   {"OldManSprGiveL", "SprOldManGiveL"},
    {"OldManSprTalkL", "SprOldManTalkL"}, {"OldManSprWaitL", "SprOldManWaitL"},
    {"SprScrollBackground", "SprScrollBackground"}, {"SprScrollPiece", "SprScrollPiece"},
};
// "LevelComplet" is spelled as COldManNative::Run asks for it, though its key ends in another e;
// the two spellings of the label must stay equal.
constexpr Label kOldManSounds[] = {
    {"OldManSndScroll", "SndOldManScroll"},
    {"LevelComplet", "LevelComplete"},
};
constexpr Label kGuerrillaSprites[] = {
    {"GuerrillaSprWaitLeft", "SprGuerrillaNativeWaitLeft"},
    {"GuerrillaSprWaitRight", "SprGuerrillaNativeWaitRight"},
    {"GuerrillaSprRepeatLeft", "SprGuerrillaNativeRepeatLeft"},
    {"GuerrillaSprRepeatRight", "SprGuerrillaNativeRepeatRight"},
    {"GuerrillaSprShootLeft", "SprGuerrillaNativeShootLeft"},
    {"GuerrillaSprShootRight", "SprGuerrillaNativeShootRight"},
    {"GuerrillaSprShootMissile", "SprGuerrillaNativeShootMissile"},
    {"GuerrillaSprExplMissile", "SprGuerrillaNativeExplodeMissile"},
    {"GuerrillaSprDieLeft", "SprGuerrillaNativeDieLeft"},
    {"GuerrillaSprDieRight", "SprGuerrillaNativeDieRight"},
};

}  // namespace

CNativeManager::CNativeManager(Level* level) : CObjectManager(level, "NativeManager", {"Native*"}) {}

CNativeManager::~CNativeManager() { DeleteInstances(); }

void CNativeManager::Init() {
  CObjectManager::Init();
  m_fOldMan = 0;
}

void CNativeManager::ResetForLevel() {
  CObjectManager::ResetForLevel();
  // A hold flag left from the level before would make this one end in a scroll scene without an
  // old man having been placed.
  m_fOldMan = 0;
}

void CNativeManager::Load() {
  // Cleared ahead of the early returns, so a level without natives reports no kinds instead of
  // those of the level before.
  m_nTypeFlags = 0;
  DeleteInstances();
  ScanLevel({kAggressiveType, kOldManType, kGuerrillaType});
  if (m_nCount == 0 || !lpLevel) return;
  // Without a pool the count goes back to 0, so that it does not promise instances that were not
  // made.
  if (!m_instances.Make(m_nCount)) {
    m_nCount = 0;
    return;
  }
  // The kind of each instance, in level order, from its record's type.
  const int aggressive = lpLevel->typenum(kAggressiveType);
  const int oldMan = lpLevel->typenum(kOldManType);
  std::vector<int> kinds;
  const Lobject* table = CTheGame::tabLevelObjects.GetData();
  if (!table) return;
  for (int i = 0; i < static_cast<int>(m_aIndexMap.GetSize()); ++i) {
    // Records of other types have a negative index. Skipping them keeps kinds dense: with the map
    // -1, 0, -1, 1 the kinds of records 1 and 3 land in kinds[0] and kinds[1], the slots their
    // objects take below.
    if (m_aIndexMap[i] < 0) continue;
    const int number = table[i].type_number();
    // The scan gave an index only to the three types: what is neither of two is a guerrilla.
    const int flag = number == aggressive ? kHasAggressive : number == oldMan ? kHasOldMan : kHasGuerrilla;
    kinds.push_back(flag);
    // Gathers the kinds as bits: two aggressive natives and one guerrilla give 1 | 4 = 5, whatever
    // their number.
    m_nTypeFlags |= flag;
  }
  // Runs once per kind, however many natives share it, and before any object is made, so the
  // labels are in the tables by the time builder passes those on.
  for (const int flag : {kHasAggressive, kHasOldMan, kHasGuerrilla})
    if (m_nTypeFlags & flag) LoadKind(flag);
  // Bounded by both counts, since kinds is filled from the index map and m_nCount comes from the
  // scan; reading past the shorter one would be out of range.
  for (int n = 0; n < m_nCount && n < static_cast<int>(kinds.size()); ++n) {
    CNative* native = nullptr;
    if (kinds[n] == kHasAggressive) {
      native = new CAgressiveNative(lpLevel);
    } else if (kinds[n] == kHasOldMan) {
      // With several old men the last one is the level's.
      m_lpOldMan = new COldManNative(lpLevel);
      native = m_lpOldMan;
    } else {
      native = new CGuerrillaNative(lpLevel);
    }
    m_instances.Put(n, native);
    // First of two set-up steps: this Init takes no position. The one with arguments follows in
    // builder, when the record is placed.
    native->Init();
  }
}

void CNativeManager::LoadKind(int flag) {
  // A generic lambda, because the label arrays differ in length and so in type.
  auto load = [this](const auto& sprites, const auto& sounds) {
    for (const Label& s : sprites) m_spriteLabels.Load(s.label, s.key);
    for (const Label& s : sounds) m_sounds.Load(s.label, s.key);
  };
  if (flag == kHasAggressive) load(kAggressiveSprites, kAggressiveSounds);
  if (flag == kHasOldMan) load(kOldManSprites, kOldManSounds);
  // The guerrilla has no sounds in this table set. C++ has no zero-length arrays, so an empty
  // initializer_list stands in and the sound loop runs zero times.
  if (flag == kHasGuerrilla) load(kGuerrillaSprites, std::initializer_list<Label>{});
}

void CNativeManager::Unload() {
  // Objects go before the tables, because they hold sprites taken from them, such as the old man's
  // lpSprite.
  DeleteInstances();
  m_spriteLabels.FreeAll();
  m_sounds.ReleaseAll();
}

void CNativeManager::DeleteInstances() {
  m_instances.Clear();
  // DrawScroll tests this pointer alone; left set, it would lead into an object the pool has just
  // dropped.
  m_lpOldMan = nullptr;
}

void CNativeManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  // Outside the band the record is left untouched, still marked active, so it can be placed later.
  if (!IsInBuildBand(Buildable::bo_spr, record->x, record->y, 0, 270.0, 150.0, 10.0, 10.0)) return;
  if (Buildable::bo_num == 0) {
    Fault("bo_num", "uwaga zerowy element w tablicy StumpManager");
    return;
  }
  CNative* native = Instance(BuildIndex(Buildable::bo_num));
  if (!native) return;
  // The low four bits choose the kind: a parameter of 0x12 gives 2. The higher bits play no part
  // here.
  const int kind = record->param & 0xf;
  const int priority = TakeDisplayPriority(CNative::kBand);
  if (kind <= CNative::kGuerrilla) {
    // The object's class was fixed in Load by the record's type, while the kind comes from its
    // parameter word. They have to agree, or one kind's placement would run on an object of
    // another; a mismatch is reported and nothing is placed.
    if (native->NativeKind() == kind) {
      // Set on placement, not in Load: an old man whose record has not come into the band does not
      // hold the exit yet.
      if (kind == CNative::kOldMan) m_fOldMan = 1;
      native->Init(Buildable::bo_num, record->x, record->y, priority, &m_spriteLabels, &m_sounds);
    } else {
      Fault("kind", "CNativeManager::builder: record %d asks for native kind %d of another type: not placed",
            Buildable::bo_num, kind);
    }
  }
  // Placed or not, the record leaves the level's offer.
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  // Reached only when the record's type word has just been changed; the early returns above leave
  // both alone.
  ++Buildable::bo_mustupdate;
}

void CNativeManager::DrawScroll(Screen* screen) {
  if (m_lpOldMan) m_lpOldMan->DrawScroll(screen);
}
