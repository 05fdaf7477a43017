// CBoss: what the six bosses share. A boss is prepared by its manager when the level
// loads, placed by the manager's builder when its record comes into view, and then runs
// every tick at one run priority until the level ends: it never parks itself.
//
// Each boss's Run follows one skeleton and calls these steps in its own order: its sound
// sources placed on the hero, the carrier step, the animation clock, exactly one state
// handler (its state flags are separate ints; the first set one in the boss's own order
// runs), the display entry, the body written into the actor map, the camera lock. The
// defeated flow plays the victory jingle once on the music source and afterwards gives the
// level's music back.
#pragma once
#include "base/the_game.h"

class CSoundLabels;
class CSpriteLabels;

class CBoss : public CTheGame {
 public:
  static constexpr int kRunPriority = 10008;
  static constexpr int kNoMusic = -1;

  // typeName: the boss's level type ("BossKnight"): it names the shadow section of
  // "Stwory.ini" and the boss in its source release reports. sources: how many sound
  // sources the boss takes (three; the rock pile and the worm take two).
  CBoss(Level* level, const char* typeName, int sources = 3);
  ~CBoss() override;

  // Once after the manager creates the boss: its shadow size from "<type>.Shadow".
  void Init() override;

  // The hero's body was hurt by this boss (kind bits kKindBossPart); nothing by default.
  virtual void OnHeroHurt() {}

  const char* TypeName() const { return m_lpszTypeName; }
  int SourceCount() const { return m_nSources; }

  // ---- placement: the common steps, then the boss's own, then EnterRun ----
  // The record being built gives the number, the position and the frame delay (the
  // record's parameter nibble); the carrier and the saved music are cleared.
  void PlaceCommon(int kindFlags, int displayPriority, CSpriteLabels* sprites, CSoundLabels* sounds);
  // Joins the run list at the boss priority, not permanent; the run-list place or -1.
  int EnterRun();

  // ---- steps of one tick ----
  // Every source on the hero's position, so the boss is heard wherever it stands.
  void PlaceSourcesAtHero();
  // Moves by the carrier's speed once and forgets the carrier.
  void CarrierStep();
  // Every frame lasts nFrameDelay + 1 ticks.
  void StepAnimation();
  // A state change: the new sprite from its first frame (null keeps the current one).
  void ChooseSprite(Sprite* sprite);
  // The first tick after a state change.
  int IsEntryTick() const { return nFrame == 0 && nFrameWait == nFrameDelay; }
  // One past the current sprite's last frame.
  int IsCycleEnd() const { return nFrame >= FrameCount(); }
  int FrameCount() const;
  // The frame to draw: the clock's frame, held on the sprite's last.
  int DrawnFrame() const;
  void Display();
  // The body into the actor map with the boss as owner.
  void WriteBody(Cmanager* actors);
  // The camera aims between the hero and (x - offset, y) while that point is nearer the
  // hero than range.
  void LockCamera(double offset, double range);

  // The defeated flow, run from the boss's dying state. The first boss of the level to
  // come here plays the jingle under jingleLabel on the music source and sets
  // fBossDefeated (1 returned: nothing else is to happen this tick). Later calls give the
  // saved music back once the jingle has stopped; setAgain raises fBossDefeated on each.
  int DefeatedFlow(const char* jingleLabel, int setAgain);

  // ---- members, in this order ----
  CTheGame* lpCarrier = nullptr;
  CSpriteLabels* lpSprites = nullptr;
  Sprite* lpSprite = nullptr;
  CSoundLabels* lpSounds = nullptr;
  int nSourceLegs = -1;
  int nSourceMouth = -1;
  int nSourceArmour = -1;  // -1 for a boss of two sources
  int nSavedMusic = kNoMusic;
  int nRunPriority = kRunPriority;
  int nDisplayPriority = 0;
  int nFrame = 0;
  int nFrameWait = 0;
  int nFrameDelay = 0;

 protected:
  // The sprite under label in the manager's table (null and reported when missing).
  Sprite* SpriteOf(const char* label) const;
  // Plays the label's sound once (or looping) on source, at the boss.
  void PlayOn(int source, const char* label, int loop = 0);

 private:
  const char* m_lpszTypeName;
  int m_nSources;
};
