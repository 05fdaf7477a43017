// CBigChest: a heavy crate that stands in the platform map as solid ground (through its
// own kind-2 shelf owner) and in the actor map (kind 0x800000), where the hero's attacks
// crack it one stage per separate hit and break it after the last stage. Chests linked
// into a ring form a stack: its lowest chest stays put, the others fall onto what is below
// them while the hero is near.
#pragma once
#include "base/the_game.h"

class CShelfKind2;
class CSoundLabels;

class CBigChest : public CTheGame {
 public:
  static constexpr int kBrokenMark = 15;  // the record's word at offset 22 once broken

  explicit CBigChest(Level* level = nullptr);
  ~CBigChest() override;

  // Reads "BigChest.Shadow" "ShadowSize" of "Stwory.ini".
  void Init() override;
  // Placement from record n of the level.
  void Init(int displayPriority, CSoundLabels* sounds, int recordNumber);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  double Carry(int dir, double px, double py) override;
  int Kill(double knockBackVx) override;
  void ReturnToLevel() override;

  CShelfKind2* lpShelfOwner = nullptr;
  Sprite* m_lpSprBigChest = nullptr;
  int nRunPriority = 0;
  int nDisplayPriority = 0;
  int nFrame = 0;
  int nCounterLife = 0;
  int fNoFall = 0;
  int fHitThisTick = 0;
  int fHitAllowed = 1;
  CTheGame* lpBelow = nullptr;

 private:
  void FallProbes(Cmanager* platforms, Cmanager* actors);
  // Whether the ring of this chest's record has a record near the view.
  bool StackNearView();
  void LeaveRing(Level& level);

  CSoundLabels* m_lpSounds = nullptr;
  int nSoundSource = -1;
};

// Whether record n of the level is marked broken.
bool IsBigChestBroken(const Lobject& record);
