// CObeliskManager: the manager of the level's obelisk ("Obelisk" records). It keeps one
// obelisk object per level (for the last "Obelisk" record), the two scroll sprites and the
// explosion sound, and draws the scroll for the heads-up display every frame.
#pragma once
#include "base/object_manager.h"

class CObelisk;
class Screen;

class CObeliskManager : public CObjectManager {
 public:
  explicit CObeliskManager(Level* level);
  ~CObeliskManager() override;
  // The alternative level reset leaves it as it is.
  void ResetForLevel() override {}
  void Load() override;
  void Unload() override;
  // Places the obelisk when its record lies in the build band or in the view; the record
  // is taken out of the level's offer either way.
  void builder() override;
  void DrawScroll(Screen* screen);

  CObelisk* Obelisk() const { return m_lpObelisk; }

 private:
  CObelisk* m_lpObelisk = nullptr;
};
