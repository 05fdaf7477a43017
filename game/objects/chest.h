// CChest: a chest of the actor map (kind 0x2000). Killed (struck by the hero, or hit by a
// creature sliding into it) it opens, and once open it releases the level objects linked
// to it, its contents, one per tick through the run list; a released creature is released
// alone, and the next content waits until it has died. Off screen it asks its contents to
// park and gives its record back, marked open (state bit 12), so it comes back empty.
#pragma once
#include "base/the_game.h"
#include "korvel_Array.h"

class CChest : public CTheGame {
 public:
  static constexpr int kRunPriority = 6;
  static constexpr int kListSize = 50;  // contents and the closing 0
  static constexpr int kOpenedBit = 0x1000;

  explicit CChest(Level* level = nullptr);
  ~CChest() override;

  // Reads "Chest.Shadow" "ShadowSize" of "Stwory.ini".
  void Init() override;
  // Placement by the manager's builder while Buildable::bo describes the chest's record;
  // sprites: empty chest, full chest.
  void Init(int displayPriority, Sprite* emptySprite, Sprite* fullSprite);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Kill(double knockBackVx) override;
  void ReturnToLevel() override;

  int Opened() const { return m_nOpened; }
  int Opening() const { return m_fOpening; }
  int ContentCount() const { return m_nContents; }
  int NextContent() const { return m_nNext; }
  int Holding() const { return m_fHolding; }
  int Frame() const { return m_nFrame; }
  Sprite* CurrentSprite() const { return m_lpSprite; }
  int ContentAt(int n) { return n >= 0 && n < kListSize ? m_aContents[n] : 0; }

 private:
  void FillContents(int chestNumber);

  Sprite* m_lpSprite = nullptr;
  int m_nFrame = 0;
  int m_fFull = 0;
  int m_fOpening = 0;
  int m_nOpened = 0;
  qelCArray<int> m_aContents;
  int m_nContents = 0;
  int m_nNext = 0;
  int m_fHolding = 0;
  int m_nDisplayPriority = 0;
};
