// COldManNative: the harmless old man who ends a level. While he is in the level the
// return to the map waits at the level's last exit; when the hero reaches it he plays his
// tune, hands over a scroll piece while the scroll shows the pieces, records himself as
// taken and sends the game back to the map. He meets nothing in the collision maps.
#pragma once
#include "creatures/native.h"

class Screen;

class COldManNative : public CNative {
 public:
  static constexpr int kTalkTicks = 105;

  explicit COldManNative(Level* level);
  int Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) override;
  Kind NativeKind() const override { return kOldMan; }
  // Stands until the level's end is reached, then the scroll scene; never parks himself.
  int Run(Cmanager* platforms, Cmanager* actors) override;
  // Immune.
  int Hit(double, double) override { return 0; }
  // The scroll over the middle of the view while he gives and talks.
  void DrawScroll(Screen* screen);
  void ChooseSprite(int reset);

  int nFacing = 1;  // 1: the hero is left of him
  int nTalkWait = 0;
  int fGive = 0;
  int fTalk = 0;
  int fPieceCounted = 0;
  int fStarted = 0;
};
