/*
 * Sets the wasp's names, priority and drop table on CMosquito and picks its sprite by facing.
 */
#include "creatures/wasp.h"

namespace {
constexpr CFigureFlyer::Kind kWasp{"CWasp", "Wasp", CMosquito::kRunPriority, CWasp::kDropTable};
}  // namespace

CWasp::CWasp(Level* level) : CMosquito(level, kWasp, {"WaspSprLeft", "WaspSndFly", "WaspSndDie"}) {}

void CWasp::ChooseSprite() { UseSprite(fFacingLeft ? "WaspSprLeft" : "WaspSprRight"); }
