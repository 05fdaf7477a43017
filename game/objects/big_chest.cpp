/*
 * Runs a heavy chest that hits crack stage by stage, alone or in a stack whose records are linked
 * in a ring. Init fills it from a level record and enters it in the run list; each Run then moves
 * it with last tick's support, applies its fall, probes for ground and, while it is whole, writes
 * it into both maps. Kill only changes nFrame or fDead, which Run turns into drawn frames and at
 * last into the record's broken mark. ReturnToLevel hands the stack's heights back, or unlinks a
 * dead chest.
 */
#include "objects/big_chest.h"

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/shelf_owners.h"
#include "base/sound_labels.h"
#include "base/terrain_moves.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

constexpr int kChestFootPass = 0x400002c;
constexpr double kHeroNear = 250.0;

Level* LevelOf(Level* own) { return own ? own : g_lpLevel; }

}  // namespace

bool IsBigChestBroken(const Lobject& record) { return record.user.short2 == CBigChest::kBrokenMark; }

CBigChest::CBigChest(Level* level) {
  lpLevel = level;
  lpShelfOwner = new CShelfKind2;
  nKindFlags = kKindOwnContact;
  nSoundSource = ObjectSound::TakeSource();
}

CBigChest::~CBigChest() {
  delete lpShelfOwner;
  lpShelfOwner = nullptr;
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(nSoundSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "BigChest:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CBigChest::Init() {
  if (g_lpIniStwory) MyShadowSize = StworyShadowSize(*g_lpIniStwory, "BigChest.Shadow", 80);
}

// A record number outside 1 to size - 1 returns before anything is set; a new chest then still has
// a null sprite, and Run parks it.
void CBigChest::Init(int displayPriority, CSoundLabels* sounds, int recordNumber) {
  Level* level = LevelOf(lpLevel);
  if (!level || recordNumber <= 0 || recordNumber >= level->size) return;
  const Lobject& record = (*level)[recordNumber];
  nParkCountdown = 0;
  lpBelow = nullptr;
  idWLevelu = recordNumber;
  x = record.x;
  y = record.y;
  vx = vy = 0.0;
  fDead = 0;
  fHitAllowed = 1;
  fHitThisTick = 0;
  nKindFlags = kKindOwnContact;
  // A chest further down gets a smaller number: y 1200 gives 7800, y 1264 gives 7736, and past y
  // 9000 it is held at 0.
  nRunPriority = static_cast<int>(9000.0 - y);
  if (nRunPriority < 0) nRunPriority = 0;
  nDisplayPriority = displayPriority;
  m_lpSounds = sounds;
  m_lpSprBigChest = &level->sprites.soper(record.sprite);
  nCounterLife = record.user.short1;
  // nCounterLife is the last crack frame, so it must lie inside the sprite: with 8 phases, a
  // record value of 10 becomes 7.
  if (!(nCounterLife < m_lpSprBigChest->phases)) {
    CObjectManager::Fault("nCounterLife < m_lpSprBigChest->phases",
                          "CBigChest::Init:   Uustawiono ilosci uderzen wieksza niz ilosc klatek we flic'u !!!!!!  "
                          "(record %d)",
                          recordNumber);
    // The last frame is then the last crack stage: the chest still breaks.
    nCounterLife = m_lpSprBigChest->phases - 1;
  }
  if (nCounterLife < 0) nCounterLife = 0;
  nFrame = 0;
  lpShelfOwner->Init(x, y, m_lpSprBigChest, 0);
  WpiszSieDoRun(nRunPriority, Pixel(x), Pixel(y), m_lpSprBigChest, 0, this, 0);
}

double CBigChest::Carry(int, double, double) {
  CObjectManager::Fault("0", "ZADZIALALO NOSZENIE WIELKICH SKRZYŃ !!! HURA!!! - nie mam pojęcia jakim cudem!!!!!");
  return 0.0;
}

// Even a refused hit sets fHitThisTick, which Run turns into fHitAllowed, so an attack touching on
// every tick counts once until a tick passes without it. With nCounterLife 3, three counted hits
// bring nFrame to 3 and the fourth sets fDead.
int CBigChest::Kill(double) {
  fHitThisTick = 1;
  if (!fHitAllowed || fDead) return 0;
  // Only the first hit of a tick counts.
  fHitAllowed = 0;
  if (m_lpSounds) m_lpSounds->Play("BigChestSndCrash", Pixel(x), Pixel(y), nSoundSource);
  if (nFrame < nCounterLife)
    ++nFrame;
  else
    fDead = 1;
  return 1;
}

// Each foot, 5 to either side of x, probes with its own copy of the speed, and the right foot's
// result wins when both find ground. vy is positive upwards, while y grows downwards.
void CBigChest::FallProbes(Cmanager* platforms, Cmanager* actors) {
  double dxLeft = vx, dyLeft = vy, dxRight = vx, dyRight = vy;
  double px = x - 5.0, py = y + 1.0;
  CTheGame* left = ProbeMove(&px, &py, &dxLeft, &dyLeft, platforms, kChestFootPass, 1.0);
  px = x + 5.0;
  CTheGame* right = ProbeMove(&px, &py, &dxRight, &dyRight, platforms, kChestFootPass, 1.0);
  if (right) {
    vx = dxRight;
    vy = dyRight;
  } else if (left) {
    vx = dxLeft;
    vy = dyLeft;
  }
  // Set from the platform map alone: a chest held only through the actor map keeps a null lpBelow,
  // so Run adds no support speed next tick.
  lpBelow = right ? right : left;
  if (lpBelow) {
    RestOn(lpBelow, lpBelow->GetFlags(), &x, &y);
    if (vy < 0.0) {
      auto* at = platforms ? static_cast<CTheGame*>(platforms->check(Pixel(x), Pixel(y - 1.0))) : nullptr;
      if (at && !(at->GetFlags() & kChestFootPass))
        LiftOutOfGround(platforms, x, &y, 1.0, 256);
    }
    return;
  }
  // Nothing of the platform map below: only other big chests of the actor map hold it.
  dxLeft = dxRight = vx;
  dyLeft = dyRight = vy;
  px = x - 5.0;
  left = ProbeMove(&px, &py, &dxLeft, &dyLeft, actors, ~kKindOwnContact, 1.0);
  px = x + 5.0;
  right = ProbeMove(&px, &py, &dxRight, &dyRight, actors, ~kKindOwnContact, 1.0);
  if (!left && !right) {
    vy -= 2.0;
    return;
  }
  vx = right ? dxRight : dxLeft;
  vy = right ? dyRight : dyLeft;
  auto* at = actors ? static_cast<CTheGame*>(actors->check(Pixel(x), Pixel(y - 1.0))) : nullptr;
  // Climbs out of a chest it has sunk into, 2 at a step; the guard ends the climb after 512.
  if (at && (at->GetFlags() & ~kKindOwnContact) == 0)
    for (int guard = 0; guard < 256 && actors->check(Pixel(x), Pixel(y - 1.0)); ++guard) y -= 2.0;
}

// Looks at the records' stored positions, not at where the chests have fallen to. A link of 0 ends
// the walk after a lone chest's own record, and the step count ends a chain that never comes back.
bool CBigChest::StackNearView() {
  Level* level = LevelOf(lpLevel);
  if (!level || !m_lpSprBigChest) return false;
  int n = idWLevelu;
  for (int steps = 0; steps < level->size && n > 0 && n < level->size; ++steps) {
    const Lobject& record = level->objects[n];
    if (!IsOffScreen(m_lpSprBigChest, record.x, record.y, 270.0, 150.0)) return true;
    n = record.link;
    if (n == idWLevelu) break;
  }
  return false;
}

int CBigChest::Run(Cmanager* platforms, Cmanager* actors) {
  if (!m_lpSprBigChest) return kRunParked;
  if (g_lpKezo) ObjectSound::PlaceSource(nSoundSource, Pixel(g_lpKezo->x), Pixel(g_lpKezo->y));
  fHitAllowed = fHitThisTick ? 0 : 1;
  fHitThisTick = 0;
  if (lpBelow) {
    MoveBy(lpBelow->GetVX(), lpBelow->GetVY());
    lpBelow = nullptr;
  }
  if (!fNoFall && DistanceToHero(x, y) < kHeroNear) y -= vy;
  // Probing must come before the writes below, or the chest would meet the shelf it puts into the
  // map this tick.
  FallProbes(platforms, actors);
  if (!fDead) {
    lpShelfOwner->Init(x, y, m_lpSprBigChest, nFrame);
    if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprBigChest, nFrame, 0, lpShelfOwner, 0);
    if (actors) actors->write(Pixel(x), Pixel(y), *m_lpSprBigChest, nFrame, 0, this, 0);
  } else if (++nFrame >= m_lpSprBigChest->phases) {
    // With 8 phases and death at frame 3, frames 4 to 7 are drawn and the tick after gets here.
    // The mark keeps the manager from placing this record again.
    Level* level = LevelOf(lpLevel);
    if (level && idWLevelu > 0 && idWLevelu < level->size) {
      (*level)[idWLevelu].user.short2 = kBrokenMark;
      level->update(idWLevelu);
    }
    return kRunParked;
  }
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprBigChest, nFrame, 0);
  // One record near the view keeps this chest running even when it is off screen itself, so a
  // stack is not parked piecemeal.
  if (StackNearView()) return 0;
  return IsOffScreen(m_lpSprBigChest, x, y, 270.0, 150.0) ? kRunParked : 0;
}

// One whole chest writes back its entire ring, because the manager places a stack only when all
// its records are active. Of the position only y is stored.
void CBigChest::ReturnToLevel() {
  Level* level = LevelOf(lpLevel);
  if (!level) return;
  if (idWLevelu <= 0 || idWLevelu >= level->size) {
    CObjectManager::Fault("idWLevelu>0", "CBigChest::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
    return;
  }
  if (fDead) {
    LeaveRing(*level);
    return;
  }
  // The whole stack goes back with the heights its chests have fallen to.
  int n = idWLevelu;
  for (int steps = 0; steps < level->size; ++steps) {
    Lobject& record = level->objects[n];
    if (!IsBigChestBroken(record)) {
      for (int i = 0; i < nIloscRun; ++i) {
        CTheGame* object = tabRun[i].lpObject;
        if (object && object->GetLevelId() == n) {
          record.y = Pixel(object->y);
          record.type |= Lobject::type_active;
        }
      }
    }
    level->update(n);
    n = record.link;
    if (n <= 0 || n >= level->size || n == idWLevelu) break;
  }
}

// Links the predecessor to the next chest that is not broken. In a ring 5, 7, 9 where 7 breaks, 5
// gets link 9; had 9 broken before, the search would reach 5 itself, whose link becomes 0, making
// it a lone chest.
void CBigChest::LeaveRing(Level& level) {
  Lobject& own = level.objects[idWLevelu];
  if (own.link == 0) return;
  // The predecessor: the member whose link is this chest; every walk ends within the
  // level's record count, and a chain that breaks leaves the ring as it is.
  int p = own.link;
  int steps = 0;
  for (; steps < level.size && p > 0 && p < level.size && level.objects[p].link != idWLevelu; ++steps)
    p = level.objects[p].link;
  if (p <= 0 || p >= level.size || level.objects[p].link != idWLevelu) {
    CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "CBigChest::ReturnToLevel: the stack of record %d is no ring",
                          idWLevelu);
    return;
  }
  int s = own.link;
  for (steps = 0; steps < level.size && IsBigChestBroken(level.objects[s]); ++steps) {
    if (s == p) {
      level.update(p);
      return;
    }
    s = level.objects[s].link;
    if (s <= 0 || s >= level.size) return;
  }
  level.objects[p].link = static_cast<std::uint16_t>(s == p ? 0 : s);
  level.update(p);
}
