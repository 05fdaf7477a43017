// CInstancePool: the instances of a manager that keeps objects of more than one class (or
// places them its own way), one per indexed record: made by the manager's Load, found by
// instance index, deleted with the level.
#pragma once
#include <cstring>

#include "base/the_game.h"
#include "korvel_Array.h"

class CInstancePool {
 public:
  CInstancePool() = default;
  ~CInstancePool() { Clear(); }
  CInstancePool(const CInstancePool&) = delete;
  CInstancePool& operator=(const CInstancePool&) = delete;

  // count empty places; false when they cannot be allocated.
  bool Make(int count) {
    Clear();
    if (count <= 0) return false;
    m_aObjects.Construct(static_cast<DWORD>(count));
    if (!m_aObjects.GetData()) return false;
    std::memset(m_aObjects.GetData(), 0, sizeof(CTheGame*) * static_cast<std::size_t>(count));
    return true;
  }
  void Put(int index, CTheGame* object) {
    if (index >= 0 && index < Size()) m_aObjects[index] = object;
  }
  // The object at index, or null.
  CTheGame* At(int index) const { return index >= 0 && index < Size() ? m_aObjects.m_lpData[index] : nullptr; }
  int Size() const { return static_cast<int>(m_aObjects.GetSize()); }
  void Clear() {
    for (int i = 0; i < Size(); ++i) {
      delete m_aObjects.m_lpData[i];
      m_aObjects.m_lpData[i] = nullptr;
    }
    m_aObjects.Destruct();
  }

 private:
  qelCArray<CTheGame*> m_aObjects;
};
