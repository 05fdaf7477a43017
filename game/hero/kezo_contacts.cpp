// The hero against the actors' map: its attack strikes what the attack mask meets, a fall
// onto a creature or a bouncer is a stomp, and what the body touches hurts it, is taken,
// worked or entered. Each owner met is told apart by its kind bits alone; the object kinds
// the hero works (levers, cannons, exits, power-ups) are reached through their own class.
#include <array>

#include "base/object_manager.h"
#include "bosses/boss.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "mechanisms/cannon.h"
#include "objects/end_of_level.h"
#include "objects/power_up.h"
#include "objects/switch.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

namespace {

// One matching bit is enough: AttackContacts strikes an owner carrying several of these kinds
// once, not once for each bit.
constexpr int kStrikable = kKindBossPart | kKindAttacked | kKindCreature | kKindCannon;  // 0x23080
// The sign carries the direction: negative for a blow to the left, positive for one to the right.
constexpr double kStrike = 10.0;

// The owners under a frame of a mask, copied out of the map's list so that what an owner
// does when struck cannot change the list being walked. A mask without frames meets
// nothing (reported once a level).
struct Owners {
  // One slot longer than the copy loop can fill, so a null always follows the last owner. The
  // readers here go by count.
  std::array<CTheGame*, Cmanager::max_owners + 1> list{};
  int count = 0;
};

// A null map or mask yields an empty set, so callers can loop over the result without checks of
// their own.
Owners Under(const CKezo& h, Cmanager* cm, Sprite* mask, int counter, const char* what) {
  Owners found;
  if (!cm || !mask) return found;
  if (mask->phases <= 0) {
    // Its sprite could not be read (its load said why): damaged data, reported once a
    // level, as the attack would meet it on every tick.
    CObjectManager::DataFault("KEZO - the %s mask %s has no frames; its check is skipped", what, mask->name);
    return found;
  }
  // The remainder keeps the sign of the counter in C++, hence the second step: with 4 phases,
  // counter 6 gives 2, and -1 gives -1 + 4 = 3. The test above keeps the divisor from being zero.
  const int frame = (counter % mask->phases + mask->phases) % mask->phases;
  Buildable** owners = cm->check(static_cast<int>(h.dX), static_cast<int>(h.dY), *mask, frame, 0);
  // The map's list ends at its first null entry; owners beyond max_owners are dropped.
  for (; owners && *owners && found.count < Cmanager::max_owners; ++owners)
    found.list[static_cast<std::size_t>(found.count++)] = static_cast<CTheGame*>(*owners);
  return found;
}

// The kind bits only claim a class; the dynamic_cast confirms it. A mismatch is logged and gives
// null, so test every result. The owner itself must not be null, since the log line reads its
// flags.
template <class T>
T* As(CTheGame* owner, const char* kind) {
  T* object = dynamic_cast<T*>(owner);
  if (!object) qelLOG('E', "KEZO - an owner of kind 0x%x is no %s; left alone", owner->GetFlags(), kind);
  return object;
}

}  // namespace

// The order of the tests is the priority: crouching wins over being in the air, and both win over
// the kick, sword and high kick flags. A hero in the air with fKick set therefore still uses the
// jump punch mask.
Sprite* CKezo::ChooseAttackMask() {
  // An index outside the punch lists falls back to variant 0. Only the punches have variants.
  const int variant = (nPunchVariant >= 0 && nPunchVariant < kListMax) ? nPunchVariant : 0;
  const AttackList side = fFacingLeft ? kMaskLeft : kMaskRight;
  if (fCrouch) return lpPunch[kCrouchPunch][side][variant];
  if (fInAir) return lpPunch[kJumpPunch][side][variant];
  if (fKick) return m_lpSprites[fFacingLeft ? kSprKickCollisLeft : kSprKickCollisRight];
  if (fSword) return m_lpSprites[fFacingLeft ? kSprSwordAttackCollisLeft : kSprSwordAttackCollisRight];
  if (fHighKick) return m_lpSprites[fFacingLeft ? kSprHiKickCollisLeft : kSprHiKickCollisRight];
  if (fDownAttack) return m_lpSprites[fFacingLeft ? kSprStompCollisLeft : kSprStompCollisRight];
  return lpPunch[kStandPunch][side][variant];
}

void CKezo::AttackContacts(Cmanager* cm2) {
  if (!fAttack) return;
  lpAttackMask = ChooseAttackMask();
  // The frame follows nCounter, so the striking area moves with the attack animation.
  const Owners met = Under(*this, cm2, lpAttackMask, nCounter, "attack");
  for (int i = 0; i < met.count; ++i) {
    CTheGame* owner = met.list[static_cast<std::size_t>(i)];
    const int kind = owner->GetFlags();
    if (kind & kStrikable) {
      PlayLabel("SndSwordMonsterHit", nSourceEffects);
      owner->Kill(fFacingLeft ? -kStrike : kStrike);
      if (kind & kKindCannon) {
        // The push follows the side the cannon stands on, not the way the hero faces: a cannon at
        // x 90 with the hero at 100 gets -10.
        if (CCannon* cannon = As<CCannon>(owner, "cannon")) cannon->Push(cannon->GetX() < dX ? -kStrike : kStrike);
      }
    }
    // A latch: once one such owner has been struck, the others are passed over until fChestStruck
    // is cleared elsewhere. This strike is positive whichever way the hero faces.
    if (!fChestStruck && (kind & kKindOwnContact)) {
      fChestStruck = 1;
      owner->Kill(kStrike);
    }
    // Set for each owner met, struck or not, so the last in the list remains. BodyContacts does
    // not let that one hurt the hero as a creature or boss part.
    o_lpLastStruck = owner;
  }
}

// Must run before BodyContacts in a tick: it drops the previous contact, and a stomp found here
// leaves o_lpPotwor set, which makes BodyContacts return at once.
void CKezo::StompContacts(Cmanager* cm2) {
  o_lpPotwor = nullptr;
  // A negative vy is a fall; standing or rising can't stomp.
  if (!(vy < 0.0)) return;
  const Owners met = Under(*this, cm2, m_lpSprites[kSprKolizja], 0, "stomp");
  for (int i = 0; i < met.count; ++i) {
    CTheGame* owner = met.list[static_cast<std::size_t>(i)];
    const int kind = owner->GetFlags();
    const bool creature = (kind & kKindCreature) != 0;
    if (!creature && !(kind & kKindBouncer)) continue;
    fGroundSoundDone = 0;
    fMonsterContact = fStomp = 1;
    o_lpPotwor = owner;
    fSomersault = 0;
    nDoubleJumpState = 0;
    // Against a creature the flag has to survive, because CollisionWMonsters reads it to add a
    // killing blow to the stomp.
    if (!creature) fDownAttack = 0;
    fClimbing = fCanClimb = fHardLanding = 0;
    nDoubleJumpState = 3;
    nJumpPhase = 0;
    dJumpStep = 0.0;
    fJump = fInAir = fJumpAnim = 1;
    fOnGround = fGroundFound = 0;
    // The rebound depends on the jump key and on what was hit. With a jump power of 36 and a
    // carried weight of 6, holding the key gives 30, a creature without the key 25, and a bouncer
    // without it 36.
    if (fKeyJump) {
      dY -= 3.0;
      dJumpDamp = 1.0;
      dJumpVelocity = dJumpPower - dCarryWeight;
      PlayLabel("SndJumpOnMonster", nSourceEffects);
    } else if (creature) {
      dJumpVelocity = dJumpPower * (25.0 / 36.0);  // the carried weight does not count here
    } else {
      dJumpVelocity = (dJumpPower - dCarryWeight) * 1.2;
    }
    if (!creature) nCounter = 0;
  }
}

void CKezo::TakeFrom(CTheGame* owner) {
  if (CPowerUp* powerUp = As<CPowerUp>(owner, "power-up"))
    TakePowerUp(static_cast<short>(powerUp->Take()), powerUp->m_dValue, powerUp);
}

// The kind tests are independent, so an owner with several bits has several effects. The mask is
// always tested at frame 0, whatever the animation shows.
void CKezo::BodyContacts(Cmanager* cm1, Cmanager* cm2) {
  if (o_lpPotwor) return;
  const Owners met = Under(*this, cm2, m_lpSprites[kSprBodyKolizja], 0, "body");
  for (int i = 0; i < met.count; ++i) {
    CTheGame* owner = met.list[static_cast<std::size_t>(i)];
    const int kind = owner->GetFlags();
    if ((kind & kKindBossPart) && !fImmortal && owner != o_lpLastStruck) {
      fHit = fMonsterContact = 1;
      o_lpPotwor = owner;
      if (CBoss* boss = dynamic_cast<CBoss*>(owner)) boss->OnHeroHurt();
    }
    if (kind & kKindCreature) {
      // A somersault turns the touch into a blow by the hero, and this branch then leaves the hero
      // unhurt.
      if (fSomersault) {
        owner->Kill(fFacingLeft ? -kStrike : kStrike);
      } else if (!fImmortal && owner != o_lpLastStruck) {
        o_lpPotwor = owner;
        fMonsterContact = fHit = 1;
      }
    }
    if ((kind & kKindHarms) && !fImmortal) {
      fHit = fMonsterContact = 1;
      o_lpPotwor = owner;
    }
    // A hole counts even during immunity. The hero then loses no heart, but fHit stays set and the
    // timer restarts at 100, so HitRecovery still restarts the level when it has run down to 30.
    if (kind & kKindHole) {
      fMonsterContact = fHit = fLoseHeart = 1;
      if (!fImmortal)
        o_lpPotwor = owner;
      else
        nImmortalTime = 100;
    }
    if (kind & kKindPowerUp) TakeFrom(owner);
    // Without the fLever test, holding the key would toggle the lever again on every tick of
    // contact.
    if ((kind & kKindLever) && fKeyUp && !fLever) WorkLever(owner);
    if ((kind & kKindCannon) && fKeyUpStruck && fOnGround) {
      if (CCannon* cannon = As<CCannon>(owner, "cannon")) {
        fInCannon = 1;
        o_lpCannon = cannon;
        cannon->LightFuse();
        dX = cannon->GetX();
        dY = cannon->GetY();
      }
    }
    if (kind & kKindEndOfLevel) {
      if (fCarry) {
        qelCHECK_TEXT(o_lpDzwigam != nullptr, "o_lpDzwigam",
                      "KEZO :: Co to znaczy ze flaga dzwigania jest ustawiona a obiektu dzwiganego ani dudu",
                      qelMsgAssertionFailed);
        // The pointer is kept aside because ClearCarry comes before the throw.
        CTheGame* carried = o_lpDzwigam;
        ClearCarry();
        if (carried) carried->Throw(cm1, fFacingLeft, 0.0, 0.0);
      }
      fLeavingLevel = fOnGround = 1;
      fInAir = 0;
      nCounter = 0;
      fJump = 0;
      vx = vy = 0.0;
      if (CEndOfLevel* marker = As<CEndOfLevel>(owner, "end-of-level marker")) marker->Reached();
    }
  }
}

void CKezo::WorkLever(CTheGame* owner) {
  CSwitch* lever = As<CSwitch>(owner, "lever");
  if (!lever) return;
  nCounter = 0;
  fLever = 1;
  // Read before Toggle, so this is the position the lever is leaving. State 0 selects the forward
  // animation from frame 0.
  nLeverState = lever->GetState();
  lever->Toggle();
  if (nLeverState == 0) fLeverFromOff = 1;
  if (fLeverFromOff) {
    nCounter = 0;
    fLeverForward = 1;
  } else {
    // The backward animation begins at the last frame: with 8 frames, at 7.
    nCounter = Frames(kSprWajchaLeft) - 1;
    fLeverForward = 0;
  }
  dX = lever->GetX();
  vx = 0.0;
  fRun = fTurnLeft = fTurnRight = fTurning = fTurnEnd = fKeyDown = fCrouch = fCrouchDown = fCrouchUp = 0;
}

// Unlike BodyContacts, this tests the current frame of the body sprite itself, and owners of other
// kinds are ignored.
void CKezo::PowerUpsUnderBody(Cmanager* cm2) {
  const Owners met = Under(*this, cm2, lpBodySprite, nCounter, "body sprite");
  for (int i = 0; i < met.count; ++i) {
    CTheGame* owner = met.list[static_cast<std::size_t>(i)];
    if (owner->GetFlags() & kKindPowerUp) TakeFrom(owner);
  }
}
