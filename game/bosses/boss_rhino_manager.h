// CBossRhinoManager: the manager of the rhino boss ("BossRhino" records). A rhino's record
// links to a record whose x is one boundary of its charge, and that one to a record whose
// x is the other.
#pragma once
#include "bosses/boss_manager.h"
#include "bosses/boss_rhino.h"

class CBossRhinoManager : public CBossManager<CBossRhino> {
 public:
  explicit CBossRhinoManager(Level* level);

 protected:
  void LoadShared() override;
  // A record whose links give no two boundaries is reported and not built.
  int WantsBuild(CBossRhino& boss) override;
  void Place(CBossRhino& boss, int displayPriority) override;

 private:
  // The x of the two boundary records of the record being built; 0 when its links do not
  // name them.
  int Bounds(int* xOne, int* xTwo);
};
