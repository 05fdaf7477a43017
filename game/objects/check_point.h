// CCheckPoint: a post the hero stands on (kind 0x20) to make its place the respawn point.
// Standing on it the first time plays its sound and raises it; once risen it is reached for
// good, shows its raised sprite and is no longer stood on. A reached post remembers it in
// its record (state bit 12), so it comes back raised after parking.
#pragma once
#include "base/the_game.h"

class CObjectManager;
class CSoundLabels;

class CCheckPoint : public CTheGame {
 public:
  static constexpr int kRunPriority = 5;
  static constexpr int kReachedBit = 0x1000;

  explicit CCheckPoint(Level* level = nullptr);
  ~CCheckPoint() override;

  // Placement by the manager's builder; sprites: down, going up, up.
  void Init(int recordNumber, double px, double py, int displayPriority, Sprite* const* sprites,
            CSoundLabels* sounds);
  using CTheGame::Init;
  // The hero stands on the post (once per tick of contact).
  void Reach();
  int Reached() const { return m_fReached; }
  int Rising() const { return m_fRising; }
  Sprite* CurrentSprite() const { return m_lpSprite; }

  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

 private:
  void SetSprite(int resetFrame);
  void Draw();

  Sprite* m_apSprites[3] = {};
  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  int m_fReached = 0;
  int m_fRising = 0;
  Sprite* m_lpSprite = nullptr;
  int m_nFrame = 0;
  int m_nDisplayPriority = 0;
};
