/*
 * Queues a creature's current frame for display at a given x, lowering its priority while it is
 * carried and drawn on the hero's far side.
 */
#include "creatures/creature_display.h"

#include "base/sprite_frames.h"
#include "creatures/ground_creature.h"
#include "hero/kezo.h"
#include "korvel_Diag.h"
#include "vidrane/sprite.h"

void DisplayCreatureAt(CGroundCreature& c, double px) {
  // fMirror reverses which facing counts, and m stays 0 unless the creature is carried.
  const int m = c.fMirror ? c.fCarriedByKezo * c.fFaceLeft : c.fCarriedByKezo * (c.fFaceLeft == 0 ? 1 : 0);
  qelCHECK_TEXT(m >= 0 && m <= 1, "idDisplayKezo*fCarriedByKezo*fMirror<=idDisplayKezo",
                "UWAGA!!  Blad indeksu wyswietlania w iloczynie: \n idDisplayKezo*fCarriedByKezo*fMirror ",
                qelMsgAssertionFailed);
  if (!c.lpSprite) return;
  const int frames = SpriteFrames(c.lpSprite);
  // Brings a negative counter into range too: with 8 frames, -3 becomes 5.
  const int frame = ((c.nFrame % frames) + frames) % frames;
  CTheGame::WpiszSieDoDisplay(c.nDisplayPriority - CKezo::kBodyPriority * m, static_cast<int>(px), static_cast<int>(c.y),
                              c.lpSprite, frame, 0);
}
