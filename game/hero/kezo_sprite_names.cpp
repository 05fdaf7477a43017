/*
 * Holds the two constant tables that turn the hero's enum numbers into data: a KezoSprite number
 * into the name its sprite is loaded by, and a KezoPoseId into four KezoSprite numbers. SetPose
 * reads a pose row, takes the left or right pair by the facing, and uses those numbers as indices
 * into m_lpSprites. Both tables are purely positional, so their order has to follow the enums in
 * kezo_sprites.h entry by entry.
 */
#include "hero/kezo_sprites.h"

// Entry i belongs to the KezoSprite with value i: kSprStoiL is 12 and entry 12 is "sprStoiL";
// kSprPlynieL is 34 and entry 34 is "sprPlynieL". A new sprite needs its name at the same position
// here as in the enum. The compiler rejects only a surplus of names: a missing one leaves a null
// pointer at the end and shifts those after the gap, and a forgotten comma does the same by
// joining two neighbouring strings into one.
const char* const kKezoSpriteNames[kSprCount] = {
    "sprBiegL", "sprBiegMieczL", "sprBiegR", "sprBiegMieczR",
    "sprKucanieL", "sprKucanieMieczL", "sprKucanieR", "sprKucanieMieczR",
    "sprSkokL", "sprSkokMieczL", "sprSkokR", "sprSkokMieczR",
    "sprStoiL", "sprStoiMieczL", "sprStoiR", "sprStoiMieczR",
    "sprPunchL", "sprPunchMieczL", "sprPunchR", "sprPunchMieczR",
    "sprJumpPunchL", "sprJumpPunchMieczL", "sprJumpPunchR", "sprJumpPunchMieczR",
    "sprCrouchPunchL", "sprCrouchPunchMieczL", "sprCrouchPunchR", "sprCrouchPunchMieczR",
    "sprPunchLC", "sprPunchRC", "sprJumpPunchLC", "sprJumpPunchRC", "sprCrouchPunchLC", "sprCrouchPunchRC",
    "sprPlynieL", "sprPlynieR",
    "sprStrataEnergiiL", "sprStrataEnergiiMieczL", "sprStrataEnergiiR", "sprStrataEnergiiMieczR",
    "sprSaltoL", "sprSaltoMieczL", "sprSaltoR", "sprSaltoMieczR",
    "sprTurnLeft", "sprTurnMieczLeft", "sprTurnRight", "sprTurnMieczRight",
    "sprImmortal",
    "sprClimbL", "sprClimbMieczL", "sprClimbR", "sprClimbMieczR",
    "SprTurnFastL", "SprTurnFastMieczL", "SprTurnFastR", "SprTurnFastMieczR",
    "SprDyingL", "SprDyingMieczL", "SprDyingR", "SprDyingMieczR",
    "SprFallL", "SprFallMieczL", "SprFallR", "SprFallMieczR",
    "SprOnEdgeL", "SprOnEdgeMieczL", "SprOnEdgeR", "SprOnEdgeMieczR",
    "SprKolizja", "SprBodyKolizja",
    "SprSpinLeft", "SprSpinMieczLeft", "SprSpinRight", "SprSpinMieczRight",
    "SprSwitch",
    "SprWajchaLeft", "SprWajchaMieczLeft", "SprWajchaRight", "SprWajchaMieczRight",
    "SprFiflakLeft", "SprFiflakMieczLeft", "SprFiflakRight", "SprFiflakMieczRight",
    "SprHustanieLeft", "SprHustanieMieczLeft", "SprHustanieRight", "SprHustanieMieczRight",
    "SprHiKickLeft", "SprHiKickMieczLeft", "SprHiKickCollisLeft", "SprHiKickRight", "SprHiKickMieczRight",
    "SprHiKickCollisRight",
    "SprStompLeft", "SprStompMieczLeft", "SprStompCollisLeft", "SprStompRight", "SprStompMieczRight",
    "SprStompCollisRight",
    "SprKickLeft", "SprKickMieczLeft", "SprKickCollisLeft", "SprKickRight", "SprKickMieczRight",
    "SprKickCollisRight",
    "SprSwordAttackLeft", "SprSwordAttackCollisLeft", "SprSwordAttackRight", "SprSwordAttackCollisRight",
    "SprStoiCarryL", "SprStoiCarryMieczL", "SprStoiCarryR", "SprStoiCarryMieczR",
    "SprCarryL", "SprCarryMieczL", "SprCarryR", "SprCarryMieczR",
    "SprCarryTurnL", "SprCarryTurnMieczL", "SprCarryTurnR", "SprCarryTurnMieczR",
    "SprCarryTurnShortL", "SprCarryTurnShortMieczL", "SprCarryTurnShortR", "SprCarryTurnShortMieczR",
    "SprThrowL", "SprThrowMieczL", "SprThrowR", "SprThrowMieczR",
    "SprJumpCarryL", "SprJumpCarryMieczL", "SprJumpCarryR", "SprJumpCarryMieczR",
};

// Rows follow KezoPoseId, columns are bodyL, swordL, bodyR, swordR. The uncommented rows are
// kPoseHurt (StrataEnergii), kPoseRopeSwing (Hustanie) and kPoseCarryTurnShort. A pose without an
// overlay must say -1 outright: a value left out becomes 0, which is kSprBiegL, so SetPose would
// take the running body as the sword. For kPoseSwim facing left it reads kSprPlynieL and -1,
// giving that body and a null overlay. The Collis sprites have no column here.
const KezoPose kKezoPoses[kPoseCount] = {
    {kSprBiegL, kSprBiegMieczL, kSprBiegR, kSprBiegMieczR},                      // run
    {kSprKucanieL, kSprKucanieMieczL, kSprKucanieR, kSprKucanieMieczR},          // crouch
    {kSprSkokL, kSprSkokMieczL, kSprSkokR, kSprSkokMieczR},                      // jump
    {kSprStoiL, kSprStoiMieczL, kSprStoiR, kSprStoiMieczR},                      // stand
    {kSprPlynieL, -1, kSprPlynieR, -1},                                          // swim
    {kSprStrataEnergiiL, kSprStrataEnergiiMieczL, kSprStrataEnergiiR, kSprStrataEnergiiMieczR},
    {kSprSaltoL, kSprSaltoMieczL, kSprSaltoR, kSprSaltoMieczR},                  // somersault
    {kSprTurnLeft, kSprTurnMieczLeft, kSprTurnRight, kSprTurnMieczRight},        // turn
    {kSprClimbL, kSprClimbMieczL, kSprClimbR, kSprClimbMieczR},                  // climb
    {kSprTurnFastL, kSprTurnFastMieczL, kSprTurnFastR, kSprTurnFastMieczR},      // fast turn
    {kSprDyingL, kSprDyingMieczL, kSprDyingR, kSprDyingMieczR},                  // dying
    {kSprFallL, kSprFallMieczL, kSprFallR, kSprFallMieczR},                      // hard landing
    {kSprOnEdgeL, kSprOnEdgeMieczL, kSprOnEdgeR, kSprOnEdgeMieczR},              // ledge
    {kSprSpinLeft, kSprSpinMieczLeft, kSprSpinRight, kSprSpinMieczRight},        // glide
    {kSprWajchaLeft, kSprWajchaMieczLeft, kSprWajchaRight, kSprWajchaMieczRight},  // lever
    {kSprFiflakLeft, kSprFiflakMieczLeft, kSprFiflakRight, kSprFiflakMieczRight},  // flip
    {kSprHustanieLeft, kSprHustanieMieczLeft, kSprHustanieRight, kSprHustanieMieczRight},
    {kSprHiKickLeft, kSprHiKickMieczLeft, kSprHiKickRight, kSprHiKickMieczRight},  // high kick
    {kSprStompLeft, kSprStompMieczLeft, kSprStompRight, kSprStompMieczRight},    // down attack
    {kSprKickLeft, kSprKickMieczLeft, kSprKickRight, kSprKickMieczRight},        // kick
    {kSprStoiCarryL, kSprStoiCarryMieczL, kSprStoiCarryR, kSprStoiCarryMieczR},  // carry, standing
    {kSprCarryL, kSprCarryMieczL, kSprCarryR, kSprCarryMieczR},                  // carry, walking
    {kSprCarryTurnL, kSprCarryTurnMieczL, kSprCarryTurnR, kSprCarryTurnMieczR},  // carry, turn
    {kSprCarryTurnShortL, kSprCarryTurnShortMieczL, kSprCarryTurnShortR, kSprCarryTurnShortMieczR},
    {kSprThrowL, kSprThrowMieczL, kSprThrowR, kSprThrowMieczR},                  // throw
    {kSprJumpCarryL, kSprJumpCarryMieczL, kSprJumpCarryR, kSprJumpCarryMieczR},  // carry, jump
};
