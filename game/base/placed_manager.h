// CPlacedManager<T>: a manager that keeps one instance of T per record of its level type,
// created by Load and placed again each time the level builds that record. A kind adds
// its shared sprites and sounds (LoadShared) and its builder, which brackets the kind's
// own placement between BeginPlacement and EndPlacement.
#pragma once
#include "base/instance_pool.h"
#include "base/object_manager.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

template <class T>
class CPlacedManager : public CObjectManager {
 public:
  CPlacedManager(Level* level, const char* name, const char* typeName, std::initializer_list<const char*> masks)
      : CObjectManager(level, name, masks), m_lpszTypeName(typeName) {}

  void Load() override {
    ScanTypes();
    if (!m_instances.Make(m_nCount)) {
      m_nCount = 0;
      return;
    }
    LoadShared();
    m_instances.Fill(lpLevel);
  }

  // The per-level clear: the instances, then the shared sprites and sounds.
  void Unload() override {
    m_instances.Clear();
    FreeSprites();
    m_sounds.ReleaseAll();
    m_spriteLabels.FreeAll();
  }

  // Instance n of this level, or null.
  T* Instance(int n) const { return m_instances.At(n); }
  const char* TypeName() const { return m_lpszTypeName; }

 protected:
  // Per-level sprites and sounds, loaded only when the level holds a record of the kind.
  virtual void LoadShared() {}
  // The level scan for the kind's records; a kind of several level types scans them all.
  virtual int ScanTypes() { return ScanLevel({m_lpszTypeName}); }

  // The instance for the record being built, or null when it is not to be built now: a
  // record outside the build band (bandSprite given) stays active and is offered again; a
  // record number of 0 or one without an instance is reported and not built.
  T* BeginPlacement(Sprite* bandSprite) {
    if (!Buildable::bo) return nullptr;
    if (bandSprite &&
        !CTheGame::IsInBuildBand(bandSprite, Buildable::bo->x, Buildable::bo->y, 0, 270.0, 150.0, 10.0, 10.0))
      return nullptr;
    return Instance(BuildIndex(Buildable::bo_num));
  }
  // The record leaves the level's offer until its instance gives it back.
  static void EndPlacement() { Buildable::bo_setactive(0); }

 private:
  const char* m_lpszTypeName;
  CInstancePool<T> m_instances;
};
