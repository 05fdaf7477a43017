/*
 * Flies a creature along its figure, then lets it fall once killed. Init places it and enters it
 * in the run list, and Run advances the frame before it moves, shows and writes the creature.
 * Sprite and sound labels are held per object, so the same code serves another kind with labels of
 * its own.
 */
#include "creatures/mosquito.h"

#include "base/sound_labels.h"
#include "base/sprite_labels.h"
#include "vidrane/sprite.h"

namespace {
constexpr CFigureFlyer::Kind kMosquito{"CMosquito", "Mosquito", CMosquito::kRunPriority, CMosquito::kDropTable};
}  // namespace

CMosquito::CMosquito(Level* level) : CMosquito(level, kMosquito, {"MosquitoSpr", "MosquitoSndFly", "MosquitoSndDie"}) {}

CMosquito::CMosquito(Level* level, const Kind& kind, const Labels& labels)
    : CFigureFlyer(level, kind), m_labels(labels) {}

void CMosquito::Init(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority,
                     CSpriteLabels* sprites, CSoundLabels* sounds) {
  Place(recordNumber, px, py, figure, angleSpeed, displayPriority, sounds);
  m_lpSprites = sprites;
  // UseSprite leaves lpSprite alone when it finds nothing, so it is cleared first; without a
  // sprite the mosquito never joins the run list.
  lpSprite = nullptr;
  UseSprite(m_labels.sprite);
  if (lpSprite) WpiszSieDoRun(nRunPriority, Pixel(x), Pixel(y), lpSprite, nFrame, this, 0);
}

void CMosquito::UseSprite(const char* label) {
  if (Sprite* sprite = m_lpSprites ? m_lpSprites->Get(label) : nullptr) lpSprite = sprite;
}

int CMosquito::Run(Cmanager*, Cmanager* actors) {
  ObjectSound::PlaceSource(nSource, Pixel(x), Pixel(y));
  // Frames wrap at "at or past" the count: the wasp's two sprites may differ in length.
  if (fDead) {
    if (++nFrame >= Frames(lpSprite)) nFrame = Frames(lpSprite) - 1;  // the die cycle holds its last frame
    FallStep();
  } else {
    // The fly sound is played at each wrap, once per wing cycle.
    if (++nFrame >= Frames(lpSprite)) {
      nFrame = 0;
      PlayOnSource(m_labels.flySound, CSoundLabels::kOnce);
    }
    FigureStep();
  }
  FacingStep();
  ChooseSprite();
  Display(nFrame);
  WriteActor(actors, nFrame);
  return ParkTest();
}

int CMosquito::Kill(double knockBackVx) {
  Knock(knockBackVx);
  // Starts the dying cycle from its beginning, which Run then plays once.
  nFrame = 0;
  PlayOnSource(m_labels.dieSound, CSoundLabels::kOnce);
  return 1;
}
