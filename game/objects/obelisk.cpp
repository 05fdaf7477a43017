/*
 * Keeps a block solid on the platform map every tick and, once the hero has come near with the
 * full scroll, steps it through its breaking frames. The frame number carries the state: 0 is
 * whole and waiting, anything above is breaking or broken. The trigger also raises m_fShowing,
 * which DrawScroll reads on its own call outside Run. Until the long Init has given it a sprite,
 * Run only places the sound source.
 */
#include "objects/obelisk.h"

#include "base/globals.h"
#include "base/object_manager.h"
#include "base/record_return.h"
#include "base/sound_labels.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/level.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {
// Ticks between two steps of the breaking animation, less one.
constexpr int kTicksPerStep = 3;
}  // namespace

CObelisk::CObelisk(Level* level) {
  lpLevel = level;
  nKindFlags = kKindShelfSolid;
  m_nSource = ObjectSound::TakeSource();
}

CObelisk::~CObelisk() {
  [[maybe_unused]] const int released = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(released != 0, "0", "Obelisk:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ", qelMsgAssertionFailed);
}

void CObelisk::Init(int recordNumber, int px, int py, int displayPriority, Sprite* sprite, Sprite* background,
                    Sprite* piece, CSoundLabels* sounds) {
  idWLevelu = recordNumber;
  x = px;
  y = py;
  vx = vy = 0.0;
  m_lpSprite = sprite;
  m_lpBackground = background;
  m_lpPiece = piece;
  m_lpSounds = sounds;
  m_nDisplayPriority = displayPriority;
  m_fShowing = 0;
  m_nFrame = 0;
  m_nTickCounter = 0;
  m_nRunPriority = kRunPriority;
  WpiszSieDoRun(kRunPriority, px, py, sprite, 0, this, 0);
}

int CObelisk::Run(Cmanager* platforms, Cmanager*) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!m_lpSprite) return 0;
  // Solid in its whole shape while it breaks.
  if (platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprite, 0, 0, this, 0);
  Draw();
  if (m_nFrame != 0) {
    if (m_nTickCounter < kTicksPerStep) {
      ++m_nTickCounter;
    } else {
      m_nTickCounter = 0;
      ++m_nFrame;
      // With 5 phases the frames 1 to 4 are shown; the step to 5 hides the scroll and is set back
      // to 4, so the last frame stays up and remains solid.
      if (m_nFrame >= m_lpSprite->phases) {
        m_fShowing = 0;
        m_nFrame = m_lpSprite->phases - 1;
      }
    }
  } else if (g_lpKezo && g_lpKezo->dX + kReach > x && g_nScrollPieces == kPiecesToOpen) {
    // The test has no limit on the right: with the obelisk at x 500, a hero anywhere past 430
    // opens it. Leaving frame 0 is what keeps this branch, and its sound, from coming again.
    if (m_lpSounds) m_lpSounds->Play("Explosion", Pixel(x), Pixel(y), g_nMusicSource);
    m_fShowing = 1;
    m_nFrame = 1;
  }
  return 0;
}

int CObelisk::Hit(double, double) { return 0; }

void CObelisk::Draw() {
  if (m_lpSprite) WpiszSieDoDisplay(m_nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, m_nFrame, 0);
}

void CObelisk::DrawScroll(Screen* screen) {
  if (!m_fShowing || !screen) return;
  const int cx = Pixel(g_dViewX) + 160;
  const int cy = Pixel(g_dViewY) + 100;
  if (m_lpBackground) screen->draw(cx, cy, *m_lpBackground, 0, 0, 0);
  if (m_lpPiece)
    for (int n = 0; n < g_nScrollPieces; ++n) screen->draw(cx, cy, *m_lpPiece, n, 0, 0);
}

void CObelisk::ReturnToLevel() {
  GiveRecordBack(*this, "CObelisk::ReturnToLevel: mam odlozyc na level, a idWLevelu jest rowne zero");
}
