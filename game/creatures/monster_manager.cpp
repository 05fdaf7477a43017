/*
 * The builder does nothing but fail a check, so no monster is ever placed.
 */
#include "creatures/monster_manager.h"

#include "korvel_Diag.h"

void CMonsterManager::builder() {
  qelCHECK_TEXT(false, "0",
                "\tCMonsterManager::builder\nTego się ,miało nie używać!!!! wylacz to bo moze się okazać, że wywali Ci "
                "się gra!!!",
                qelMsgAssertionFailed);
}
