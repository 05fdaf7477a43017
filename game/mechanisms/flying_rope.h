// CFlyingRope: a rope hanging from a fixed top point, made of segments 3.5 pixels apart,
// that swings for ever while nobody holds it. Each segment stands in the platform map under
// a small segment object of its own (kind 0x2000000 while the rope swings) whose owner is
// the rope. The hero catches a segment (Grab), hangs at it, pumps the swing by pushing the
// way the rope moves, and lets go with half the swing speed. Left hanging without pumping,
// the drawn swing dies down until the rope comes to rest: then it hangs straight and its
// segments are an ordinary climbable rope (kind 4) until the hero pushes or lets go.
#pragma once
#include "base/the_game.h"

class CFlyingRope : public CTheGame {
 public:
  static constexpr int kBand = 7000;
  static constexpr int kRunPriority = 1;
  static constexpr int kMaxSegments = 100;
  static constexpr int kClasses = 3;  // length classes, chosen by the record's frame
  static constexpr double kSegmentStep = 3.5;
  static constexpr int kMiddleFrame = 30;  // a segment straight below the top point
  static constexpr int kOddFrames = 61;    // odd segments draw with the frames after the even ones'

  struct Segment {
    int x, y;
    int frame;            // 0 .. 60
    CTheGame* object;     // the rope's
  };

  explicit CFlyingRope(Level* level = nullptr);
  ~CFlyingRope() override;
  // Creates the segment objects, once per level.
  void Init() override;
  // Placement at the record being built: swinging free from the middle.
  void Init(int number, double px, double py, int displayPriority, Sprite* sprite, int lengthClass);
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void ReturnToLevel() override;

  // What the hero does with it.
  // Catches the rope at a segment object of it; the segment's index.
  int Grab(CTheGame* segment);
  int GetSegmentX(int i) const;
  int GetSegmentY(int i) const;
  int GetSegmentPhase(int i) const;
  void PushLeft();
  void PushRight();
  // Half the swing speed: the hero's horizontal speed when it jumps off.
  double GetSwingSpeed() const { return dSpeed * 0.5; }
  void Release();

  // The swing steps of one tick: free, or with the hero hanging.
  void FreeStep();
  void HangingStep();

  // Members, in this order.
  Sprite* m_lpSprite = nullptr;  // the manager's
  int nDisplayPriority = 0;
  int nSegments = 0;
  int nGrabbed = 0;
  int fPushRight = 0, fPushLeft = 0;
  int nReversals = 0;
  int fAtRest = 0;
  int fMovingRight = 1;
  double dSpeed = 0.0;  // of the swing displacement, pixels a tick
  double dSwing = 0.0;  // the swing displacement, positive to the right
  double dAccelFree = 0.0, dAccelHang = 0.0, dMaxSpeed = 0.0, dStartSpeed = 0.0;
  double dHangLimit = 0.0;
  Segment tabSegments[kMaxSegments] = {};
  double dDamping = 0.0;  // shrinks the drawn swing while the hero hangs
  int fFree = 1;

 private:
  // The segments bent along the rope's curve for the displacement w, then their frames.
  void Shape(double w);
  void Frames();
  void SetSegmentKinds(int kind);
  // Segment i, or null (reported) for an index outside the table.
  const Segment* At(int i) const;
};
