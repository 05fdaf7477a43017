// CTrampollinoManager: the manager of the trampolines ("Trampollino" records, registered as
// "Trampollino*"): one trampoline per record, placed in the build band with the sprites of
// the record's variant (its parameter word's low nibble: 0 or 1). The sprites and the
// launch sound are loaded once, when the manager is set up, and kept for the whole game.
#pragma once
#include "base/placed_manager.h"
#include "base/sound_labels.h"
#include "objects/trampollino.h"

class CTrampollinoManager : public CPlacedManager<CTrampollino> {
 public:
  static constexpr int kVariants = 2;

  explicit CTrampollinoManager(Level* level);
  ~CTrampollinoManager() override;
  // Display counter 0, the sprites and the sound for the game.
  void Init() override;
  void builder() override;
  Sprite* WaitSprite(int variant) const { return variant >= 0 && variant < kVariants ? m_lpWait[variant] : nullptr; }

 private:
  Sprite* m_lpWait[kVariants] = {};
  Sprite* m_lpLaunch[kVariants] = {};
  CSoundLabels m_gameSounds;  // kept across levels, unlike the per-level m_sounds
};
