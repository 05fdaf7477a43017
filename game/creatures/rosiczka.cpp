/*
 * Drives a plant through states held in six flags, with none set meaning it waits in the ground.
 * Run advances the frame counter first and then calls one state's step, which plays its sound on
 * the first tick and switches state when the animation has run out. The usual round is wait, show,
 * attack or hide, wait; a blow leads through fall, stun and grow to hide. After changing flags a
 * step calls SetSprite, which restarts the counters that FirstTick and CycleEnd read.
 */
#include "creatures/rosiczka.h"

#include "base/game_random.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

CRosiczka::CRosiczka(Level* level) {
  lpLevel = level;
  // Two sources per plant, held from construction to destruction, so a sound of the legs and one
  // of the mouth need not share a source.
  nSourceLegs = ObjectSound::TakeSource();
  nSourceMouth = ObjectSound::TakeSource();
  MyShadowSize = 0;
  nShadowPhase = 0;
}

CRosiczka::~CRosiczka() {
  [[maybe_unused]] const int legsReleased = ObjectSound::ReleaseSource(nSourceLegs);
  qelCHECK_TEXT(legsReleased != 0, "nReleaseSourceResult != 0", "Rosiczka:   BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
                qelMsgAssertionFailed);
  [[maybe_unused]] const int mouthReleased = ObjectSound::ReleaseSource(nSourceMouth);
  qelCHECK_TEXT(mouthReleased != 0, "nReleaseSourceResult != 0",
                "Rosiczka:   BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ", qelMsgAssertionFailed);
}

void CRosiczka::Init() {
  if (qelCIni* ini = g_lpIniStwory)
    MyShadowSize = StworyShadowSize(*ini, "Rosiczka.Shadow", 50);
}

void CRosiczka::Init(int num, double px, double py, int displayPriority, CSpriteLabels* sprites,
                     CSoundLabels* sounds) {
  idWLevelu = num;
  x = px;
  y = py;
  vx = vy = 0.0;
  fShow = fHide = fFall = fStun = fGrow = fAttack = 0;
  nKindFlags = kKindCreature;
  nFrame = 0;
  nDisplayPriority = displayPriority;
  // Bits 8 to 11 of the parameter word: 0x0300 gives 3, so a frame lasts 4 ticks. With no record
  // being built the delay is 0.
  nFrameDelay = nFrameWait = Buildable::bo ? (Buildable::bo->param >> 8) & 0xf : 0;
  nRunPriority = kRunPriority;
  lpSprites = sprites;
  lpSounds = sounds;
  SetSprite();
  if (lpSprite) WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
}

int CRosiczka::Frames() const { return SpriteFrames(lpSprite); }

void CRosiczka::SetSprite() {
  nFrame = 0;
  // One more than the delay, because Run counts down before it calls the state's step. With a
  // delay of 3 this sets 4, the next Run makes it 3, and FirstTick then holds for exactly that
  // tick; without the extra one the state's sound would be missed.
  nFrameWait = nFrameDelay + 1;
  const char* label = fAttack ? "RosiczkaSprAttackLeft"
                      : fFall ? "RosiczkaSprFallLeft"
                      : fStun ? "RosiczkaSprStunLeft"
                      : fGrow ? "RosiczkaSprGrowLeft"
                      : fHide ? "RosiczkaSprHideLeft"
                              : "RosiczkaSprShowLeft";
  lpSprite = lpSprites ? lpSprites->Get(label) : nullptr;
}

int CRosiczka::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSourceLegs, Pixel(x), Pixel(y));
  ObjectSound::PlaceSource(nSourceMouth, Pixel(x), Pixel(y));
  if (nFrameWait-- == 0) {
    nFrameWait = nFrameDelay;
    ++nFrame;
  }
  if (fShow)
    Showing();
  else if (fHide)
    Hiding();
  else if (fFall)
    Falling();
  else if (fStun)
    Stunning();
  else if (fGrow)
    Growing();
  else if (fAttack)
    Attacking();
  else
    Waiting();
  if (!lpSprite) return kRunParked;
  Draw();
  // Falling, stunned, growing or waiting, the plant is drawn but left out of the actor map.
  if ((fAttack || fShow || fHide) && actors) actors->write(Pixel(x), Pixel(y), *lpSprite, nFrame % Frames(), 0, this, 0);
  return IsOffScreen(lpSprite, x, y, 270.0, 150.0) ? kRunParked : 0;
}

void CRosiczka::Draw() {
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, nFrame % Frames(), 0);
}

bool CRosiczka::StartSound(const char* label, int source) {
  if (!FirstTick()) return false;
  if (lpSounds) lpSounds->Play(label, Pixel(x), Pixel(y), source);
  return true;
}

void CRosiczka::Waiting() {
  // Holds the counters still while waiting, so the first picture of the show sprite stays up until
  // the one-in-40 draw succeeds.
  nFrame = 0;
  nFrameWait = nFrameDelay;
  if (GameRandom() % kShowChance == 0) {
    fShow = 1;
    SetSprite();
  }
}

void CRosiczka::Showing() {
  if (StartSound("RosiczkaSndShow", nSourceLegs) || !CycleEnd()) return;
  fShow = 0;
  // Without a hero his position is taken as the plant's own, which fails the test below and makes
  // it hide. For a plant at 500 the attack needs a hero strictly between 350 and 500.
  const double heroX = g_lpKezo ? g_lpKezo->dX : x;
  if (heroX < x && heroX > x - kAttackReach)
    fAttack = 1;
  else
    fHide = 1;
  SetSprite();
}

void CRosiczka::Attacking() {
  if (StartSound("RosiczkaSndAtak", nSourceMouth) || !CycleEnd()) return;
  fAttack = 0;
  fHide = 1;
  SetSprite();
}

void CRosiczka::Hiding() {
  if (StartSound("RosiczkaSndHide", nSourceLegs) || !CycleEnd()) return;
  fHide = 0;
  qelCHECK_TEXT(IsIdle(), "!(fShow | fHide | fFall | fStun | fGrow | fAttack)",
                "CRosiczka::Hiding: a state is left over after hiding", qelMsgAssertionFailed);
  // With no flag set this picks the show sprite at frame 0, the picture Waiting keeps.
  SetSprite();
}

void CRosiczka::Falling() {
  if (StartSound("RosiczkaSndFall", nSourceMouth) || !CycleEnd()) return;
  fFall = 0;
  fStun = 1;
  SetSprite();
}

void CRosiczka::Stunning() {
  if (StartSound("RosiczkaSndStun", nSourceMouth) || !CycleEnd()) return;
  // An even chance of growing back at the end of each cycle, so two cycles on average. The repeat
  // resets only nFrame: nFrameWait is already at the delay and Run moves it on before the next
  // step, so FirstTick stays false.
  if (GameRandom() & 1) {
    fStun = 0;
    fGrow = 1;
    SetSprite();
  } else {
    // Once more, without the sound.
    nFrame = 0;
  }
}

void CRosiczka::Growing() {
  if (StartSound("RosiczkaSndGrow", nSourceLegs) || !CycleEnd()) return;
  fGrow = 0;
  fHide = 1;
  SetSprite();
}

int CRosiczka::Kill(double) {
  fFall = 1;
  nFrame = 0;
  // fStun and fGrow may stay set: Run and SetSprite both test fFall before fStun and fStun before
  // fGrow, so the fall still plays first. fAttack has to be cleared because SetSprite looks at it
  // before fFall.
  fShow = fHide = fAttack = 0;
  SetSprite();
  return 1;
}

int CRosiczka::Hit(double vx_, double) { return Kill(vx_); }

void CRosiczka::ReturnToLevel() {
  GiveRecordBack(*this, "CRosiczka::~CRosiczka:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
