/*
 * Names the sprites and sounds of the flame-throwers and turns the level record being built into a
 * placed one. The builder obtains an object from the base, places it with the record's position
 * and then takes the record out of the level.
 */
#include "creatures/fire_arm_manager.h"

CFireArmManager::CFireArmManager(Level* level)
    : CAirManager(level, "FireArmManager", "FireArm", "FireArm*",
                  {{"FireArmSprWalkLeft", "SprFireArmWalkLeft"},
                   {"FireArmSprWalkRight", "SprFireArmWalkRight"},
                   {"FireArmSprShootLeft", "SprFireArmShootLeft"},
                   {"FireArmSprShootRight", "SprFireArmShootRight"},
                   // The missiles are loaded with the kind but drawn by nothing.
                   {"FireArmSprShootMissileL", "SprFireArmShootMissileL"},
                   {"FireArmSprShootMissileR", "SprFireArmShootMissileR"},
                   {"FireArmSprShootExploze", "SprFireArmShootExploze"}},
                  {{"FireArmSndWalk", "SndFireArmWalk"}, {"FireArmSndShoot", "SndFireArmShoot"}},
                  "FireArmSprWalkRight", "FireArmSprWalkLeft") {}

void CFireArmManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record || !SpriteTable().Size()) return;
  CFireArm* arm = BeginPlacement(Buildable::bo_spr);
  // Without an object the record stays active and untouched.
  if (!arm) return;
  arm->Init(Buildable::bo_num, record->x, record->y, TakeDisplayPriority(CFireArm::kBand), &SpriteTable(), &m_sounds);
  // Clearing only the active bit keeps the rest of the type for when the record is given back.
  record->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
