// CNative: what the three natives share (the aggressive native, the guerrilla and the old
// man): the manager's sprite and sound tables, one sound source, the animation clock, the
// placement every kind takes from its manager, and the way back to the level.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CNative : public CTheGame {
 public:
  static constexpr int kBand = 5800000;
  static constexpr int kRunPriority = 10008;
  static constexpr int kParkTicks = 150;
  // The kind a record's parameter nibble names.
  enum Kind { kOldMan = 0, kAggressive = 1, kGuerrilla = 2 };

  // name: the class named in the reports ("AgressiveNative"; "CAgressiveNative" for the
  // record's return).
  CNative(Level* level, const char* name);
  ~CNative() override;

  using CTheGame::Init;
  // Placement by the manager's builder while record num is the one being built: position,
  // tables, display priority; enters the run list. 0.
  virtual int Init(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds) = 0;
  virtual Kind NativeKind() const = 0;

  // Alive: the park countdown starts again and the native runs; dead: it stays parked.
  int WakeUp() override;
  // A living native's record becomes active again, so that the level builds it anew.
  void ReturnToLevel() override;

  CSpriteLabels* lpSprites = nullptr;
  CSoundLabels* lpSounds = nullptr;
  Sprite* lpSprite = nullptr;
  int nSource = -1;
  int nDisplayPriority = 0;
  int nRunPriority = kRunPriority;
  int nFrame = 0;
  int nFrameWait = 0;
  int nFrameDelay = 0;

 protected:
  // The placement's shared part.
  void Place(int num, int px, int py, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  // The top nibble of the parameter word of record num (0 when it has none).
  int ParameterDelay(int num) const;
  // The labelled sprite, or null (reported once by the table).
  Sprite* SpriteOf(const char* label) const;
  // The current sprite's frame count (1 without a sprite).
  int FrameCount() const;
  // The frame to draw: nFrame held within the sprite.
  int DrawnFrame() const;
  // One tick of the animation clock: a new frame every nFrameDelay + 1 ticks.
  void StepClock();
  int FirstTickOf(int frame) const { return nFrame == frame && nFrameWait == nFrameDelay; }
  int AnimationEnded() const { return nFrame == FrameCount(); }
  // The hero's position now (the native's own without a hero).
  double HeroX() const;
  double HeroY() const;
  void PlayLabel(const char* label, int source, int mode = 0) const;
  const char* Name() const { return m_lpszName; }

 private:
  const char* m_lpszName;
};

inline int NativePixel(double v) { return static_cast<int>(v); }
