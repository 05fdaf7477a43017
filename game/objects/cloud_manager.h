// CCloudManager: the clouds of the level's nine planes ("Cloud*" records). A cloud is built
// once per level into its plane's list, then drifts left by its record's speed (bits 8 to
// 11 of the parameter word) and wraps 800 pixels to the right, at a random height of its
// plane's clouds, once it has left the plane's view on the left. Clouds never enter the
// run or display lists: the manager runs them all as one permanent entry, and the frame
// drawing asks it to draw each plane's clouds while it draws that plane.
#pragma once
#include <memory>

#include "base/object_manager.h"

class Screen;

// One drifting cloud; it is never given a level.
class CCloud : public CTheGame {
 public:
  void SetUp(double px, double py, Sprite* sprite, int frame, double speed);

  Sprite* m_lpSprite = nullptr;  // the level's, not the cloud's
  int m_nFrame = 0;
  int nAnchorX = 0;
};

class CCloudManager : public CObjectManager {
 public:
  static constexpr int kPlanes = 9;
  static constexpr int kCloudsPerPlane = 50;
  // How far right a cloud that left the view on the left comes back.
  static constexpr double kWrap = 800.0;

  explicit CCloudManager(Level* level);
  ~CCloudManager() override;
  // Each level start: empty planes and ranges; the manager joins the run list for good.
  void EnterRunList(Cmanager* platforms, Cmanager* actors);
  // Every cloud remembers the camera's offset; the next Run moves them by its jump.
  void AnchorToCamera();
  int Run(Cmanager* platforms, Cmanager* actors) override;
  void builder() override;
  // The clouds of the plane being drawn (m_current_plane), in list order.
  void Draw(Screen* screen);

  int Count(int plane) const;
  CCloud* Cloud(int plane, int n) const;
  int PlaneMinY(int plane) const { return m_nPlaneMinY[plane]; }
  int PlaneMaxY(int plane) const { return m_nPlaneMaxY[plane]; }

 private:
  // The plane a record belongs to: the level plane that holds its number, else the plane
  // being drawn.
  static int PlaneOf(Level* level, int recordNumber);
  double ScrollFactor(int plane) const;

  std::unique_ptr<CCloud[]> m_aClouds[kPlanes];
  int m_ListSize[kPlanes] = {};
  int m_nPlaneMinY[kPlanes] = {};
  int m_nPlaneMaxY[kPlanes] = {};
  int fAnchored = 0;
};
