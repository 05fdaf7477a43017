// The hero's state: independent int flags (0 or 1 unless said otherwise) and a few small
// counters, in one block so that a reset can clear them together.
#pragma once

// Only fActive starts at 1, so a reset must restore these defaults; filling the block with zeros
// would leave the hero inactive.
struct KezoFlags {
  int fChestStruck = 0;
  int fStoreRespawn = 0;
  int fKeyLeft = 0, fKeyRight = 0, fKeyJump = 0, fKeyDown = 0;
  int fJump = 0;
  int fInAir = 0;
  int fCrouch = 0, fCrouchDown = 0, fCrouchUp = 0;
  int fAttack = 0;
  int fOnGround = 0;
  int fGroundFound = 0;
  int fCarry = 0;
  int fKeyFire = 0;
  int fJumpStruck = 0;
  int fJumpAnim = 0;
  int fJumpLatch = 0;
  int fMonsterContact = 0;
  // Blocks the loss of a second heart while HitRecovery runs the immunity down.
  int fHurt = 0;
  // Makes a contact hurt the creature instead of the hero.
  int fStomp = 0;
  int fRun = 0;
  int nDoubleJumpState = 0;  // 3 take-off, 0 rising, 2 second jump possible, 1 closed
  int fSomersault = 0;
  int fImmortal = 0;
  int fTurnRight = 0, fTurnLeft = 0;
  int fTurning = 0;
  int fCanClimb = 0;
  int nClimbCooldown = 0;
  int nRopeLeaveDelay = 0;
  int fClimbing = 0, fClimbUp = 0;
  int fTurnEnd = 0;
  int fHardLanding = 0;
  int fOnLedge = 0;
  int fSwamp = 0, fSwampDeep = 0, fSwampJumped = 0;
  int fGameOver = 0;
  int fDying = 0;
  int fActive = 1;
  // Outlasts fHurt: it stays set until HitRecovery has moved the hero.
  int fHit = 0;
  // Set by a hole; it rules out the carried object as a shield.
  int fLoseHeart = 0;
  int fRelocate = 0;
  int fGroundSoundDone = 0;
  int fFireHeld = 0;
  int fRandomOrder = 0;
  int fBlockedLeft = 0, fBlockedRight = 0;
  int fWallContact = 0;
  int fHeadBump = 0;
  int fInWater = 0;
  int fBounce = 0;
  int fKeyUp = 0;
  int fGlideKey = 0, fGliding = 0;
  int fCarryKey = 0;
  int fDoubleJump = 0, fGlide = 0;
  int fLever = 0;
  // The lever's state before the hero toggled it.
  int nLeverState = 0;
  int fLeverFromOff = 0;
  int fLeverRunBack = 0, fLeverRunFore = 0;
  int fLeverForward = 0;
  int fOnRope = 0;
  int fRopeGrab = 0;
  int nRopeGrabDelay = 0;
  int fInCannon = 0;
  int fKeyUpStruck = 0;
  int fShot = 0;
  int fFlip = 0, fHighKick = 0, fDownAttack = 0, fKick = 0;
  // Kept in the persistent word, but cleared when a hit restarts the level.
  int fSword = 0;
  int fLeavingLevel = 0;
};
