// CTriggerMarkerManager: what the entry-text and secret markers share. Their records are
// invisible trigger points: when the hero comes within 75 pixels of one, it plays its
// sound, shows its picture through the texts object and leaves the level for good.
#pragma once
#include <string>

#include "base/object_manager.h"

class CTriggerMarkerManager : public CObjectManager {
 public:
  static constexpr double kReach = 75.0;

  struct Kind {
    const char* name;         // the manager's table, in its reports
    const char* mask;         // registered type-name mask
    const char* sound;        // sound key, also its label
    const char* pictureKey;   // picture sprite key
    int duration;             // value handed to the texts object
  };

  CTriggerMarkerManager(Level* level, const Kind& kind);
  ~CTriggerMarkerManager() override;

  // Display counter 0, the sound and the picture.
  void Init() override;
  void builder() override;
  Sprite* Picture() const { return m_lpPicture; }

 protected:
  // The kind's own test before the trigger (the secret's life-lost condition).
  virtual bool MayTrigger() const { return true; }
  // The picture frame shown for the record being built.
  virtual int PictureFrame(const Lobject& record) const = 0;
  // What the kind adds to a trigger (the secret's count).
  virtual void OnTrigger() {}

 private:
  Kind m_kind;
  int m_nSource = -1;
  std::string m_strText;  // always empty: the picture says it
  Sprite* m_lpPicture = nullptr;
};
