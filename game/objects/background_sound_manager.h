// CBackgroundSoundManager: the music zones ("BackgroundSound" records). A zone's low nibble
// of the parameter word selects the music: 0 the level's tune, any other value the boss
// tune. When the level builds a zone whose selector differs from the last one, the music
// source switches to that tune, looping. Zones place no objects and stay active.
#pragma once
#include "base/object_manager.h"

class CBackgroundSoundManager : public CObjectManager {
 public:
  explicit CBackgroundSoundManager(Level* level);
  // The last selector is the level's tune.
  void Init() override;
  // Each level starts with its own tune (the level flow plays it), so the selector does too.
  void Load() override;
  // The alternative level reset: the display counter and the remembered selector.
  void ResetForLevel() override {
    CObjectManager::ResetForLevel();
    m_nLastSelector = 0;
  }
  void builder() override;

  int LastSelector() const { return m_nLastSelector; }

 private:
  int m_nLastSelector = 0;
};
