/*
 * Adds the hop to the ground creature model and checks its tuning. The hooks do the work:
 * OnWalkCycleEnd turns the end of a crawl into a jump, or into a bob once OnWater has set
 * fInWater, and OnPlaced clears that flag again. Both Init methods report values that are not
 * above 0.
 */
#include "creatures/snake.h"

#include "base/level_readers.h"
#include "base/object_manager.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/sprite.h"

namespace {

// A tuning value that must be above 0; reported once per level when it is not.
void Require(double value, const char* expression, const char* message) {
  // Written as a negation so that a NaN is reported too, which value <= 0.0 would let through.
  if (!(value > 0.0)) CObjectManager::Fault(expression, "%s", message);
}

}  // namespace

CSnake::CSnake(Level* level) : CGroundCreature(level) {
  m_lpszLegsSourceMessage = "Snake:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ";
  m_lpszMouthSourceMessage = "Snake:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ";
}

void CSnake::Init() {
  // Speeds in pixels a tick up to a tile; Break is the part of the speed a stunned tick
  // keeps. The snake asks every value above 0 (below), so each range starts above it.
  ReadTuning("Snake.Ruch", "Snake.Shadow", 60, 1,
             {{"JumpPower", &dJumpPower, 3.0, 0.1, 16.0},
              {"Gravity", &dGravity, 0.5, 0.01, 16.0},
              {"Inertion", &dInertion, 4.0, 0.25, 50.0},
              {"Weight", &dMyWeight, 1.0, 0.1, 48.0},
              {"Break", &dBreak, 0.9, 0.01, 1.0},
              {"StunJumpPower", &dStunJumpPower, 4.0, 0.1, 16.0},
              {"KillJumpPower", &dKillJumpPower, 6.0, 0.1, 16.0},
              {"Podrzut", &dFlip, 5.0, 0.1, 16.0}});
  Require(dJumpPower, "dJumpPower > 0", "CSnake::Init:    zla wartosc  dJumpPower");
  Require(dGravity, "dGravity > 0", "CSnake::Init:    zla wartosc  dGravity");
  Require(dInertion, "dInertion > 0", "CSnake::Init:    zla wartosc  dInertion");
  Require(dMyWeight, "dMyWeight > 0", "CSnake::Init:    zla wartosc  dMyWeight");
  Require(dBreak, "dBreak > 0", "CSnake::Init:    zla wartosc  dBreak");
  Require(dStunJumpPower, "dStunJumpPower > 0", "CSnake::Init:    zla wartosc  dStunJumpPower");
  Require(dKillJumpPower, "dKillJumpPower > 0", "CSnake::Init:    zla wartosc  dKillJumpPower");
  Require(dFlip, "dFlip > 0", "CSnake::Init:    zla wartosc  dFlip");
  Require(MyShadowSize, "MyShadowSize > 0", "CSnake::Init:    zla wartosc  MyShadowSize");
}

void CSnake::Init(int recordNumber, double px, double py, int aux, double resist, int displayPriority,
                  Sprite* const* sprites, CSoundLabels* sounds) {
  // Placement comes first because the checks below read dSpeed and dResist after it. The speed has
  // its own call so that the message can carry the record number.
  Place(recordNumber, px, py, aux, resist, displayPriority, sprites, sounds);
  if (!(dSpeed > 0.0))
    CObjectManager::Fault("dSpeed > 0", "CSnake::Init:    zla wartosc  dSpeed (record %d)", recordNumber);
  Require(dResist, "dResist > 0", "CSnake::Init:    zla wartosc  dResist");
}

// lpSprite must be set when this is called. On land the frame is held at the last one as the hop
// begins. In water the snake is raised 3 pixels, and only when nFrame is a multiple of the phase
// count: with 6 phases, at 0, 6 or 12.
void CSnake::OnWalkCycleEnd() {
  const int frames = lpSprite->phases;
  if (!fInWater) {
    vy = dJumpPower;
    nFrame = frames - 1;
  } else if (frames > 0 && nFrame % frames == 0) {
    y -= 3.0;
  }
  PlayLegs("SnakeSndJump");
}

// Recovery begins with a hop toward the newly chosen side, without waiting for a walk cycle to
// end.
void CSnake::OnRecover() {
  vy = dJumpPower;
  fFaceLeft = HeroFacesLeftOf(x);
}
