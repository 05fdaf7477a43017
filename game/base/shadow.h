// CShadow: the shadow under every running object. It looks for the ground below the object
// in the shelves' map, picks a frame of "sprCien" that gets smaller the further the ground
// and the smaller the object's shadow size, eases the shown frame toward it, tells the object
// whether it stands on an edge, and enters the shadow into the display list behind
// everything else. One object, behind g_lpShadow.
#pragma once
#include "base/the_game.h"

class qelCIni;

class CShadow : public CTheGame {
 public:
  static constexpr int kDisplayPriority = 3;
  // Kinds the probes look through: ropes and rope segments.
  static constexpr int kPassMask = kKindRopeSegment | kKindRope;

  CShadow() = default;
  ~CShadow() override;

  // Loads "sprCien" when missing and reads [Shadow] "height" and "speed" from ini ("Shadow.ini"
  // opened here when ini is null). A value of 0 is reported.
  void Load(qelCIni* ini = nullptr);
  // One object's shadow. phase and onEdge are the object's and are updated; returns 1.
  int Draw(Cmanager* shelves, int& phase, double x, double y, int shadowSize, int& onEdge, CTheGame* object);

  // What Load read, for the frame drawing's checks and the tests.
  double BaseHeight() const { return m_dBaseHeight; }
  double Speed() const { return m_dSpeed; }
  const Sprite* ShadowSprite() const { return m_lpSprite; }
  // Replaces what Load read (tests and tools that have no "Shadow.ini").
  void Set(Sprite* sprite, double baseHeight, double speed);
  // Built into the unoptimised release program only. LoadFrom loads "sprCien" afresh (the
  // old sprite deleted) and reads the settings from ini; ReadSettings reads them alone.
  // Neither checks the values. LoadFrom returns this service.
  CShadow* LoadFrom(qelCIni* ini);
  void ReadSettings(qelCIni* ini);

 private:
  Sprite* m_lpSprite = nullptr;  // owned
  double m_dBaseHeight = 0.0;
  double m_dSpeed = 0.0;
};
