// CObelisk: the level's one obelisk, a solid block that breaks open once the hero comes
// near with all 20 scroll pieces: it plays its explosion on the music source, runs its
// breaking animation once (one step every 4 ticks, staying solid) and, while it breaks,
// shows the collected scroll over the middle of the view.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class Screen;

class CObelisk : public CTheGame {
 public:
  static constexpr int kDisplayPriority = 5900500;
  static constexpr int kRunPriority = 10008;
  static constexpr int kPiecesToOpen = 20;
  // How far left of the obelisk the hero may stand and still open it.
  static constexpr double kReach = 70.0;

  explicit CObelisk(Level* level);
  ~CObelisk() override;

  // Placement: enters the run list whole (frame 0).
  void Init(int recordNumber, int px, int py, int displayPriority, Sprite* sprite, Sprite* background,
            Sprite* piece, CSoundLabels* sounds);
  using CTheGame::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Hit(double vx, double strength) override;
  void ReturnToLevel() override;
  void Draw();
  // The scroll and its pieces at the view's centre, while the obelisk breaks.
  void DrawScroll(Screen* screen);

  Sprite* m_lpSprite = nullptr;  // the record's level sprite: the breaking animation
  Sprite* m_lpBackground = nullptr;
  Sprite* m_lpPiece = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  int m_fShowing = 0;
  int m_nDisplayPriority = kDisplayPriority;
  int m_nRunPriority = kRunPriority;
  int m_nFrame = 0;
  int m_nTickCounter = 0;
};
