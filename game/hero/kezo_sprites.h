// The hero's fixed sprites: one number each, in loading order, and the poses the sprite
// choice shows (a pose names its body and sword-overlay sprites for both facings).
#pragma once

enum KezoSprite : int {
  // run, crouch, jump, stand, punch, jump punch, crouch punch: L, MieczL, R, MieczR
  kSprBiegL, kSprBiegMieczL, kSprBiegR, kSprBiegMieczR,
  kSprKucanieL, kSprKucanieMieczL, kSprKucanieR, kSprKucanieMieczR,
  kSprSkokL, kSprSkokMieczL, kSprSkokR, kSprSkokMieczR,
  kSprStoiL, kSprStoiMieczL, kSprStoiR, kSprStoiMieczR,
  kSprPunchL, kSprPunchMieczL, kSprPunchR, kSprPunchMieczR,
  kSprJumpPunchL, kSprJumpPunchMieczL, kSprJumpPunchR, kSprJumpPunchMieczR,
  kSprCrouchPunchL, kSprCrouchPunchMieczL, kSprCrouchPunchR, kSprCrouchPunchMieczR,
  kSprPunchLC, kSprPunchRC, kSprJumpPunchLC, kSprJumpPunchRC, kSprCrouchPunchLC, kSprCrouchPunchRC,
  kSprPlynieL, kSprPlynieR,
  kSprStrataEnergiiL, kSprStrataEnergiiMieczL, kSprStrataEnergiiR, kSprStrataEnergiiMieczR,
  kSprSaltoL, kSprSaltoMieczL, kSprSaltoR, kSprSaltoMieczR,
  kSprTurnLeft, kSprTurnMieczLeft, kSprTurnRight, kSprTurnMieczRight,
  kSprImmortal,
  kSprClimbL, kSprClimbMieczL, kSprClimbR, kSprClimbMieczR,
  kSprTurnFastL, kSprTurnFastMieczL, kSprTurnFastR, kSprTurnFastMieczR,
  kSprDyingL, kSprDyingMieczL, kSprDyingR, kSprDyingMieczR,
  kSprFallL, kSprFallMieczL, kSprFallR, kSprFallMieczR,
  kSprOnEdgeL, kSprOnEdgeMieczL, kSprOnEdgeR, kSprOnEdgeMieczR,
  // after the idle phases
  kSprKolizja, kSprBodyKolizja,
  kSprSpinLeft, kSprSpinMieczLeft, kSprSpinRight, kSprSpinMieczRight,
  kSprSwitch,
  kSprWajchaLeft, kSprWajchaMieczLeft, kSprWajchaRight, kSprWajchaMieczRight,
  kSprFiflakLeft, kSprFiflakMieczLeft, kSprFiflakRight, kSprFiflakMieczRight,
  kSprHustanieLeft, kSprHustanieMieczLeft, kSprHustanieRight, kSprHustanieMieczRight,
  kSprHiKickLeft, kSprHiKickMieczLeft, kSprHiKickCollisLeft, kSprHiKickRight, kSprHiKickMieczRight,
  kSprHiKickCollisRight,
  kSprStompLeft, kSprStompMieczLeft, kSprStompCollisLeft, kSprStompRight, kSprStompMieczRight,
  kSprStompCollisRight,
  kSprKickLeft, kSprKickMieczLeft, kSprKickCollisLeft, kSprKickRight, kSprKickMieczRight, kSprKickCollisRight,
  kSprSwordAttackLeft, kSprSwordAttackCollisLeft, kSprSwordAttackRight, kSprSwordAttackCollisRight,
  kSprStoiCarryL, kSprStoiCarryMieczL, kSprStoiCarryR, kSprStoiCarryMieczR,
  kSprCarryL, kSprCarryMieczL, kSprCarryR, kSprCarryMieczR,
  kSprCarryTurnL, kSprCarryTurnMieczL, kSprCarryTurnR, kSprCarryTurnMieczR,
  kSprCarryTurnShortL, kSprCarryTurnShortMieczL, kSprCarryTurnShortR, kSprCarryTurnShortMieczR,
  kSprThrowL, kSprThrowMieczL, kSprThrowR, kSprThrowMieczR,
  kSprJumpCarryL, kSprJumpCarryMieczL, kSprJumpCarryR, kSprJumpCarryMieczR,
  kSprCount
};

// The file name each fixed sprite is loaded by.
extern const char* const kKezoSpriteNames[kSprCount];

// A pose: body and overlay for facing left and facing right (-1: no overlay).
struct KezoPose {
  int bodyL, swordL, bodyR, swordR;
};

enum KezoPoseId : int {
  kPoseRun, kPoseCrouch, kPoseJump, kPoseStand, kPoseSwim, kPoseHurt, kPoseSomersault, kPoseTurn,
  kPoseClimb, kPoseTurnFast, kPoseDying, kPoseFall, kPoseLedge, kPoseGlide, kPoseLever, kPoseFlip,
  kPoseRopeSwing, kPoseHighKick, kPoseDownAttack, kPoseKick, kPoseCarryStand, kPoseCarryWalk,
  kPoseCarryTurn, kPoseCarryTurnShort, kPoseThrow, kPoseCarryJump, kPoseCount
};

extern const KezoPose kKezoPoses[kPoseCount];
