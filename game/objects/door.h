// CDoor: a door that stands closed until a key, a kill or a strong enough hit opens it; it
// never closes again. An unlinked door is a wall (kind 0x400002) that leaves the platform
// map when opened; a linked door lets the hero pass while closed (0x400000) and, opened,
// becomes a passage (0x1000000) whose speeds carry the hero to its linked record's place.
#pragma once
#include "base/the_game.h"

class CSoundLabels;

class CDoor : public CTheGame {
 public:
  static constexpr double kOpenStrength = 50.0;

  explicit CDoor(Level* level = nullptr);
  ~CDoor() override;

  // Placement; linkX, linkY: the linked record's place, or hasLink 0 for an unlinked door.
  void Init(int number, double px, double py, int hasLink, double linkX, double linkY, int displayPriority,
            Sprite* sprite, CSoundLabels* sounds);
  using CTheGame::Init;

  int Run(Cmanager* platforms, Cmanager* actors) override;
  int SwitchOn(int input, CTheGame* sender) override;
  int Kill(double knockBackVx) override;
  int Hit(double hitVx, double strength) override;
  void ReturnToLevel() override;

  CSoundLabels* m_lpSounds = nullptr;
  int m_nSource = -1;
  int fSolid = 0;
  double dLinkDX = 0.0;
  double dLinkDY = 0.0;
  double dOpenStrength = kOpenStrength;
  Sprite* m_lpSprite = nullptr;
  int fOpening = 0;
  int nPhase = 0;
  int nDisplayPriority = 0;

 private:
  void Open();
};
