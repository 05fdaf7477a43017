// CBeeCreature: what the bee hive and the bee swarm share: one sound source placed with
// them, the manager's sprite and sound tables, the current sprite, and the animation clock
// whose countdown lets a frame last the delay + 1 ticks. A state begins with a reset of
// the clock, and its first tick is the first run after that reset.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CBeeCreature : public CTheGame {
 public:
  // sourceFault: the report when the source cannot be given back.
  CBeeCreature(Level* level, const char* sourceFault);
  ~CBeeCreature() override;

  CSpriteLabels* m_lpSprites = nullptr;
  CSoundLabels* m_lpSounds = nullptr;
  Sprite* lpSprite = nullptr;
  int nSource = -1;
  int nDisplayPriority = 0;
  int nFrameCountdown = 0;
  int nFrameDelay = 0;  // 0 .. 15

 protected:
  // The delay of the record's parameter word (bits 8 to 11); 0 for a record the level
  // does not hold (reported).
  int FrameDelayOf(int recordNumber) const;
  // One tick of the clock: true when the frames step on.
  bool Pace();
  // Restarts the clock for a new state (the next run is the state's first tick).
  void RestartClock() { nFrameCountdown = nFrameDelay + 1; }
  // The state's first tick, with frame the state's own counter.
  bool FirstTick(int frame) const { return frame == 0 && nFrameCountdown == nFrameDelay; }
  // Takes the labelled sprite (the current one stays when the label is missing).
  void UseSprite(const char* label);
  // The current sprite's frame count (1 without a sprite).
  int Frames() const;
  // A frame to draw: the counter within the current sprite's frames.
  int Shown(int frame) const;
  void PlayOnce(const char* label);

 private:
  const char* m_lpszSourceFault;
};
