// KeyManager: the manager of the keys ("Key" records, registered as "Key*"). A key is
// placed when the level first offers its record, wherever the view is, and stays in the
// run list; the ground sound is loaded once for the whole game.
#pragma once
#include "base/placed_manager.h"
#include "objects/key.h"

class KeyManager : public CPlacedManager<CKey> {
 public:
  static constexpr int kBand = 5790000;

  explicit KeyManager(Level* level);
  void Init() override;
  void builder() override;

 private:
  CSoundLabels m_keySounds;
};
