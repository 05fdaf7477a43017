/*
 * Flies a creature along a figure around its placed point until a hit kills it, then lets it fall.
 * Place sets the centre and takes the half sizes from two linked records; FigureStep then computes
 * x and y afresh from the centre, so vx and vy play no part in live flight. Knock sets those
 * speeds and fDead, and FallStep moves the body by them. The same fDead keeps a dead flyer out of
 * the actor map, parked for good and off the level.
 */
#include "creatures/figure_flyer.h"

#include <string>
#include <string_view>

#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "objects/power_up_manager.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

std::string Text(const char* className, const char* rest) { return std::string("UWAGA  ") + className + rest; }

}  // namespace

CFigureFlyer::CFigureFlyer(Level* level, const Kind& kind) : m_kind(kind) {
  lpLevel = level;
  nParkCountdown = kParkTicks;
  nSource = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
  nRunPriority = kind.runPriority;
}

CFigureFlyer::~CFigureFlyer() {
  // The sprite is only forgotten, not deleted; the sound source taken in the constructor is what
  // has to be given back here.
  lpSprite = nullptr;
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "BLAD ZWOLNIENIE ZRODLA DZWIEKU !!! ",
                qelMsgAssertionFailed);
}

void CFigureFlyer::Init() {
  const std::string ruch = std::string(m_kind.section) + ".Ruch";
  const std::string shadow = std::string(m_kind.section) + ".Shadow";
  if (qelCIni* ini = g_lpIniStwory) {
    // The wasp is the heavier kind. Speeds in pixels a tick up to a tile; each is asked
    // above 0 (below).
    const bool wasp = std::string_view(m_kind.section) == "Wasp";
    dKillJumpPower = BoundedIniFloat(*ini, "Stwory.ini", ruch.c_str(), "KillJumpPower", wasp ? 5.0 : 4.0, 0.1, 16.0);
    dGravity = BoundedIniFloat(*ini, "Stwory.ini", ruch.c_str(), "Gravity", wasp ? 0.45 : 0.4, 0.01, 16.0);
    MyShadowSize = StworyShadowSize(*ini, shadow.c_str(), wasp ? 20 : 15, 1);
  }
  // Without the ini the three values are still the zeros they started with, so the checks stand
  // outside the block above and name each value that is missing.
  const struct {
    bool holds;
    const char* expression;
    const char* missing;
  } checks[] = {{dKillJumpPower > 0, "dKillJumpPower>0", "dKillJumpPower"},
                {dGravity > 0, "dGravity>0", "dGravity"},
                {MyShadowSize > 0, "MyShadowSize>0", "MyShadowSize"}};
  for (const auto& check : checks)
    if (!check.holds)
      CObjectManager::Fault(check.expression, "UWAGA  %s::Init:   nie podano: %s", m_kind.className, check.missing);
}

void CFigureFlyer::Place(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority,
                         CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = dCentreX = dPrevX = px;
  y = dCentreY = py;
  vx = vy = 0.0;
  nFigure = figure;
  nAngleSpeed = angleSpeed;
  // Has to follow the setting of x and y, because the half sizes are measured from them.
  TakeFigure(recordNumber);
  nDisplayPriority = displayPriority;
  m_lpSounds = sounds;
  fDead = 0;
  fDropPending = 1;
  nAngle = 0;
  fFacingLeft = 1;  // as the sprite a placed wasp shows, until it first moves sideways
  nKindFlags = kKindCreature;
  nFrame = 0;
  nRunPriority = m_kind.runPriority;
}

// The half sizes from the links. A link that is missing or names no record is reported
// and its half size is 0: the flyer keeps to the part of its figure it has.
void CFigureFlyer::TakeFigure(int recordNumber) {
  dHalfX = dHalfY = 0.0;
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  if (!level) return;
  // The record under construction comes first; the level's own entry serves when there is none,
  // and only for a number from 1 to size - 1.
  const Lobject* record = Buildable::bo;
  if (!record && recordNumber > 0 && recordNumber < level->size) record = &(*level)[recordNumber];
  // The record a link names, or null (reported).
  const auto linked = [&](int link, const char* expression, const char* missing) -> const Lobject* {
    if (link <= 0) {
      CObjectManager::Fault(expression, "%s", Text(m_kind.className, missing).c_str());
      return nullptr;
    }
    if (link >= level->size) {
      CObjectManager::Fault("(obj_num>0)&&(obj_num<size)", "%s::Init: link %d is not a record of the level",
                            m_kind.className, link);
      return nullptr;
    }
    return &(*level)[link];
  };
  const Lobject* first = linked(record ? record->link : 0, "this -> bo_link()>0", "::Init brak pierwszego linku");
  if (!first) return;
  // A first link at x 160 for a flyer placed at 100 gives 60, one at 40 gives -60. The second link
  // is read from the first linked record, not from the flyer's own, so a broken first link loses
  // both halves and a broken second one only the height.
  dHalfX = first->x - x;
  const Lobject* second = linked(first->link, "object.link>0", "::Init brak drugiego linku");
  if (second) dHalfY = second->y - y;
}

void CFigureFlyer::FigureStep() {
  // The angle is taken from the global tick counter rather than added up here, so time spent
  // parked leaves nothing to catch up. The old x is saved before the point is overwritten, since
  // FacingStep compares the two.
  nAngle = FlightAngle(nAngleSpeed, g_nTickCount);
  dPrevX = x;
  FlightFigurePoint(m_tables, nFigure, nAngle, dCentreX, dCentreY, dHalfX, dHalfY, &x, &y);
}

void CFigureFlyer::FallStep() {
  if (fDropPending) {
    if (g_lpPowerUpManager)
      g_lpPowerUpManager->Shoot(m_kind.dropTable, idWLevelu, x, y - kDropLift, vx * 0.5, vy, this);
    // Cleared even when there is no power-up manager, so the drop gets one chance, on the first
    // falling tick.
    fDropPending = 0;
  }
  vx *= kDrag;
  // Here vy counts upwards, hence the minus on y. With a jump power of 4 and gravity 0.4 the first
  // tick lifts the body 3.6 pixels, and after about ten ticks it starts to come down.
  vy -= dGravity;
  x += vx;
  y -= vy;
}

void CFigureFlyer::FacingStep() {
  if (dPrevX > x) fFacingLeft = 1;
  if (dPrevX < x) fFacingLeft = 0;
}

void CFigureFlyer::Knock(double knockBackVx) {
  vx = knockBackVx;
  vy = dKillJumpPower;
  fDead = 1;
}

int CFigureFlyer::Hit(double hitVx, double) { return Kill(hitVx); }

void CFigureFlyer::PlayOnSource(const char* label, int mode) {
  if (m_lpSounds) m_lpSounds->Play(label, Pixel(x), Pixel(y), nSource, 0, mode);
}

void CFigureFlyer::Display(int frame) {
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, frame % Frames(lpSprite), 0);
}

void CFigureFlyer::WriteActor(Cmanager* actors, int frame) {
  // Once dead the body is still shown through Display but no longer meets anything as a creature.
  if (!fDead && actors && lpSprite)
    actors->write(Pixel(x), Pixel(y), *lpSprite, frame % Frames(lpSprite), 0, this, 0);
}

int CFigureFlyer::ParkTest() const { return IsOffScreen(lpSprite, x, y, kParkX, kParkY) ? kRunParked : 0; }

int CFigureFlyer::Frames(const Sprite* sprite) { return SpriteFrames(sprite); }

int CFigureFlyer::WakeUp() {
  // A dead flyer stays parked; a live one gets its full park time again.
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  return nRunPriority;
}

void CFigureFlyer::ReturnToLevel() {
  // The record of a killed flyer is kept back, which is why it does not reappear in the level.
  if (fDead) return;
  const std::string name = m_kind.className;
  const std::string message = name + "::~" + name + ":    mam odlozyc na level, a idWLevelu jest rowne zero";
  GiveRecordBack(*this, message.c_str());
}
