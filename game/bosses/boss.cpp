/*
 * Shared machinery of the bosses: sound sources held from construction to destruction, placement
 * from a level record, an animation clock, and drawing at the boss's rounded position. PlaceCommon
 * resets the state and leaves lpSprite null, so a sprite has to be chosen before EnterRun, Display
 * or WriteBody has one to use. StepAnimation lets nFrame run past the last frame, which marks the
 * cycle's end, while DrawnFrame holds the picture on that last frame. DefeatedFlow is meant to be
 * called repeatedly; fBossDefeated and nSavedMusic tell it how far it has got.
 */
#include "bosses/boss.h"

#include <string>
#include <string_view>

#include "base/camera.h"
#include "base/globals.h"
#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "base/sprite_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "korvel_Ini.h"
#include "objects/level_objects.h"
#include "sound/sound_ruler.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/sprite.h"

namespace {

// Same order as the array in the destructor: index i must mean the same source in both.
const char* const kReleaseReports[3] = {
    "BLAD ZWOLNIENIE ZRODLA DZWIEKU NOG!!! ",
    "BLAD ZWOLNIENIE ZRODLA DZWIEKU PYSZCZKA!!! ",
    "BLAD ZWOLNIENIE ZRODLA DZWIEKU ZBROI!!! ",
};

}  // namespace

// The count is clamped, so 1 gives two sources and 5 gives three; the destructor's arrays have
// room for no more.
CBoss::CBoss(Level* level, const char* typeName, int sources)
    : m_lpszTypeName(typeName ? typeName : ""), m_nSources(sources < 2 ? 2 : sources > 3 ? 3 : sources) {
  lpLevel = level;
  nSourceLegs = ObjectSound::TakeSource();
  nSourceMouth = ObjectSound::TakeSource();
  if (m_nSources == 3) nSourceArmour = ObjectSound::TakeSource();
}

CBoss::~CBoss() {
  lpSprites = nullptr;
  lpSprite = nullptr;
  lpSounds = nullptr;
  // With two sources the loop stops before the armour's -1, which was never taken.
  const int sources[3] = {nSourceLegs, nSourceMouth, nSourceArmour};
  for (int i = 0; i < m_nSources; ++i) {
    [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(sources[i]);
    [[maybe_unused]] const std::string report = std::string(m_lpszTypeName) + ":   " + kReleaseReports[i];
    qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", report.c_str(), qelMsgAssertionFailed);
  }
}

namespace {

// The shipped shadow of each kind of boss, taken when its value is no number.
int ShippedBossShadow(std::string_view type) {
  constexpr struct {
    const char* type;
    int size;
  } kShadows[] = {{"BossKnight", 120},   {"BossGlassyKnight", 120}, {"BossRhino", 90},
                  {"BossDragon", 0},     {"BossRockPile", 120},     {"BossWarm", 60}};
  for (const auto& s : kShadows)
    if (type == s.type) return s.size;
  return 0;
}

}  // namespace

void CBoss::Init() {
  // The shipped size is only a fallback inside the ini lookup: with no ini loaded the shadow is 0,
  // even for a knight.
  const std::string section = std::string(m_lpszTypeName) + ".Shadow";
  MyShadowSize =
      g_lpIniStwory ? StworyShadowSize(*g_lpIniStwory, section.c_str(), ShippedBossShadow(m_lpszTypeName)) : 0;
}

void CBoss::PlaceCommon(int kindFlags, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  idWLevelu = Buildable::bo_num;
  if (const Lobject* record = Buildable::bo) {
    x = record->x;
    y = record->y;
    // Bits 8 to 11 of the parameter, so 0 to 15: 0x0300 gives 3, or four ticks a frame.
    nFrameDelay = (record->param >> 8) & 0xf;
  }
  vx = vy = 0.0;
  fDead = 0;
  lpCarrier = nullptr;
  nSavedMusic = kNoMusic;
  nKindFlags = kindFlags;
  nRunPriority = kRunPriority;
  nDisplayPriority = displayPriority;
  lpSprites = sprites;
  lpSounds = sounds;
  lpSprite = nullptr;
  nFrame = 0;
  // The first StepAnimation brings this down to nFrameDelay, the value IsEntryTick looks for. With
  // a delay of 2 the wait goes 3, 2, 1, 0 and frame 1 comes on the fourth step, so frame 0 is seen
  // for its full three ticks.
  nFrameWait = nFrameDelay + 1;
}

int CBoss::EnterRun() { return WpiszSieDoRun(kRunPriority, Pixel(x), Pixel(y), lpSprite, DrawnFrame(), this, 0); }

void CBoss::PlaceSourcesAtHero() {
  const int hx = g_lpKezo ? Pixel(g_lpKezo->dX) : Pixel(x);
  const int hy = g_lpKezo ? Pixel(g_lpKezo->dY) : Pixel(y);
  ObjectSound::PlaceSource(nSourceLegs, hx, hy);
  ObjectSound::PlaceSource(nSourceMouth, hx, hy);
  if (m_nSources == 3) ObjectSound::PlaceSource(nSourceArmour, hx, hy);
}

void CBoss::CarrierStep() {
  if (!lpCarrier) return;
  MoveBy(lpCarrier->GetVX(), lpCarrier->GetVY());
  // Forgotten after one move, so a carrier has to be set again for each tick it carries the boss.
  lpCarrier = nullptr;
}

void CBoss::StepAnimation() {
  if (nFrameWait == 0) {
    nFrameWait = nFrameDelay;
    ++nFrame;
  } else {
    --nFrameWait;
  }
}

void CBoss::ChooseSprite(Sprite* sprite) {
  if (sprite) lpSprite = sprite;
  nFrame = 0;
  nFrameWait = nFrameDelay + 1;
}

int CBoss::FrameCount() const { return SpriteFrames(lpSprite); }

int CBoss::DrawnFrame() const {
  const int last = FrameCount() - 1;
  return nFrame < 0 ? 0 : nFrame > last ? last : nFrame;
}

void CBoss::Display() {
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), lpSprite, DrawnFrame(), 0);
}

void CBoss::WriteBody(Cmanager* actors) {
  if (actors && lpSprite) actors->write(Pixel(x), Pixel(y), *lpSprite, DrawnFrame(), 0, this, 0);
}

void CBoss::LockCamera(double offset, double range) {
  if (!g_lpCamera) return;
  const double px = x - offset;
  if (DistanceToHero(px, y) < range)
    g_lpCamera->SetTarget(px, y);
  else
    g_lpCamera->ClearTarget();
}

int CBoss::DefeatedFlow(const char* jingleLabel, int setAgain) {
  const int music = KezoSoundRuler::MusicSource();
  if (!fBossDefeated) {
    // Read before Play, because the jingle takes over this same source.
    nSavedMusic = KezoSoundRuler::GetSourceSound(music);
    if (lpSounds) lpSounds->Play(jingleLabel, Pixel(x), Pixel(y), music, 0, CSoundLabels::kOnce);
    fBossDefeated = 1;
    return 1;
  }
  // Only the boss that played the jingle has music to give back.
  if (!KezoSoundRuler::IsSourcePlaying(music) && nSavedMusic != kNoMusic) {
    double left = 0.0, top = 0.0;
    ViewOrigin(&left, &top);
    // 160 and 100 are half the 320 x 200 view, which puts the music at its centre.
    KezoSoundRuler::PlaySound(nSavedMusic, Pixel(left + 160.0), Pixel(top + 100.0), music, CSoundLabels::kLoop, 0);
    // Without this, a later call that finds the source silent would start the music again.
    nSavedMusic = kNoMusic;
  }
  if (setAgain) fBossDefeated = 1;
  return 0;
}

Sprite* CBoss::SpriteOf(const char* label) const { return lpSprites ? lpSprites->Get(label) : nullptr; }

void CBoss::PlayOn(int source, const char* label, int loop) {
  if (lpSounds) lpSounds->Play(label, Pixel(x), Pixel(y), source, 0, loop ? CSoundLabels::kLoop : CSoundLabels::kOnce);
}
