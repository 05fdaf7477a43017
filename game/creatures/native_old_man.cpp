/*
 * Plays the scene that closes a level: the old man stands idle until g_fNativeExitHold is set,
 * then gives, talks and asks for the return to the map. Run moves through fStarted, fGive and
 * fTalk, and ChooseSprite must follow a change of these flags for the picture to match. DrawScroll
 * reads the same flags, so the scroll shows just while he gives or talks.
 */
#include "creatures/native_old_man.h"

#include "base/globals.h"
#include "base/play_requests.h"
#include "base/sound_labels.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

COldManNative::COldManNative(Level* level) : CNative(level, "OldManNative") { nKindFlags = 0; }

int COldManNative::Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) {
  Place(num, px, py, displayPriority, sprites, sounds);
  fGive = fTalk = fPieceCounted = fStarted = 0;
  nTalkWait = kTalkTicks;
  nFacing = x <= HeroX() ? 0 : 1;
  ChooseSprite(1);
  WpiszSieDoRun(kRunPriority, px, py, lpSprite, nFrame, this, 0);
  return 0;
}

void COldManNative::ChooseSprite(int reset) {
  if (reset) nFrame = 0;
  if (nFacing == 0)
    lpSprite = SpriteOf(fGive ? "OldManSprGiveL" : fTalk ? "OldManSprTalkL" : "OldManSprWaitL");
  else
    lpSprite = SpriteOf(fGive ? "OldManSprGive" : fTalk ? "OldManSprTalk" : "OldManSprWait");
}

int COldManNative::Run(Cmanager*, Cmanager*) {
  ObjectSound::PlaceSource(nSource, NativePixel(x), NativePixel(y));
  if (lpSprite) WpiszSieDoDisplay(nDisplayPriority, NativePixel(x), NativePixel(y), lpSprite, DrawnFrame(), 0);
  // Only the flag follows the hero here; the sprite takes it up at the next ChooseSprite.
  nFacing = HeroX() < x ? 1 : 0;
  if (!g_fNativeExitHold) return 0;
  if (++nFrame >= FrameCount()) nFrame = 0;
  if (fGive) {
    // The frame was advanced just above, so 0 here means it has wrapped and the giving animation
    // has played through once.
    if (nFrame == 0) {
      PlayLabel("LevelComplet", g_nMusicSource);
      fGive = 0;
      fPieceCounted = 0;
      fTalk = 1;
      ChooseSprite(1);
    }
  } else if (fTalk) {
    if (nTalkWait == 0) {
      // The piece is handed over once: the return to the map ends the scene.
      if (!fPieceCounted) {
        ++g_nScrollPieces;
        fPieceCounted = 1;
        RememberDeletedObject(idWLevelu, 1);
      }
      RequestReturnToMap();
    } else {
      // Counts 105 down to 0 over 105 ticks of talk; the tick after that counts the piece and
      // requests the return.
      --nTalkWait;
    }
  } else if (!fStarted) {
    ObjectSound::StopSource(g_nMusicSource);
    PlayLabel("OldManSndScroll", nSource);
    fStarted = 1;
    fGive = 1;
    ChooseSprite(1);
  }
  return 0;
}

void COldManNative::DrawScroll(Screen* screen) {
  if (!screen || (!fGive && !fTalk)) return;
  Sprite* background = SpriteOf("SprScrollBackground");
  Sprite* piece = SpriteOf("SprScrollPiece");
  const int cx = NativePixel(g_dViewX + 160.0);
  const int cy = NativePixel(g_dViewY + 100.0);
  if (background) screen->draw(cx, cy, *background, 0, 0, 0);
  if (!piece) return;
  // While he talks the new piece shows before it is counted.
  const int shown = fTalk && !fPieceCounted ? g_nScrollPieces + 1 : g_nScrollPieces;
  // Piece k is phase k of the sprite. Two counted pieces draw phases 0 and 1, and the phase count
  // caps the loop.
  for (int k = 0; k < shown && k < piece->phases; ++k) screen->draw(cx, cy, *piece, k, 0, 0);
}
