/*
 * Runs a figure flyer with a looping buzz, and after a kill lets it fall showing the die sprite.
 * The buzz and the die sound share one source, so the loop is stopped before anything else is
 * played on it and whenever the fly parks or goes back to the level.
 */
#include "creatures/fly_tse_tse.h"

#include "base/sound_labels.h"
#include "sound/sound_ruler.h"
#include "vidrane/sprite.h"

namespace {
constexpr CFigureFlyer::Kind kFly{"CFlyTseTse", "Mucha", CFlyTseTse::kRunPriority, CFlyTseTse::kDropTable};
}  // namespace

CFlyTseTse::CFlyTseTse(Level* level) : CFigureFlyer(level, kFly) {}

CFlyTseTse::~CFlyTseTse() {
  lpSprFly = lpSprDie = nullptr;
  m_lpSounds = nullptr;
}

void CFlyTseTse::Init(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority,
                      Sprite* fly, Sprite* die, CSoundLabels* sounds) {
  Place(recordNumber, px, py, figure, angleSpeed, displayPriority, sounds);
  lpSprFly = fly;
  lpSprDie = die;
  nCounter = 0;
  Buzz();
  lpSprite = fly;
  if (lpSprite) WpiszSieDoRun(nRunPriority, Pixel(x), Pixel(y), lpSprite, nCounter % Frames(lpSprite), this, 0);
}

void CFlyTseTse::Buzz() { PlayOnSource("FlyTseTseSndFly", CSoundLabels::kLoop); }

int CFlyTseTse::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  if (fDead)
    FallStep();
  else
    FigureStep();
  ChooseSprite();
  Display(nCounter);
  WriteActor(actors, nCounter);
  // Advances after drawing, so frame 0 is shown first.
  ++nCounter;
  if (ParkTest() == kRunParked) {
    KezoSoundRuler::StopSource(nSource);
    return kRunParked;
  }
  return 0;
}

void CFlyTseTse::ChooseSprite() {
  if (!fDead) {
    lpSprite = lpSprFly;
    return;
  }
  if (lpSprDie) lpSprite = lpSprDie;
  // Holds the last frame: with 5 frames, Run's increment to 5 is set back to 4 here.
  if (nCounter >= Frames(lpSprite)) nCounter = Frames(lpSprite) - 1;
}

int CFlyTseTse::Kill(double knockBackVx) {
  Knock(knockBackVx);
  // Without this the die animation would start wherever the wing cycle stood.
  nCounter = 0;
  KezoSoundRuler::StopSource(nSource);
  PlayOnSource("FlyTseTseSndDie", CSoundLabels::kOnce);
  return 1;
}

int CFlyTseTse::WakeUp() {
  // A dead fly stays parked and silent.
  if (fDead) return kRunParked;
  nParkCountdown = kParkTicks;
  KezoSoundRuler::StopSource(nSource);
  Buzz();
  return nRunPriority;
}

void CFlyTseTse::ReturnToLevel() {
  KezoSoundRuler::StopSource(nSource);
  CFigureFlyer::ReturnToLevel();
}

void CFlyTseTse::Silence() { KezoSoundRuler::StopSource(nSource); }
