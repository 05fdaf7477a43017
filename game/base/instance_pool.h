// CInstancePool<T>: the instances a manager owns for one level, one per place: made by the
// manager's Load (all of one class with Fill, or each of its own class with Put), found
// by index, deleted with the level (Clear) or with the manager. A manager of several
// classes keeps a pool of their common base.
#pragma once
#include <cstring>

#include "base/the_game.h"
#include "korvel_Array.h"

template <class T = CTheGame>
class CInstancePool {
 public:
  CInstancePool() = default;
  ~CInstancePool() { Clear(); }
  CInstancePool(const CInstancePool&) = delete;
  CInstancePool& operator=(const CInstancePool&) = delete;

  // count empty places, after deleting the last ones; false (and no places) for a count of
  // 0 or less or when they cannot be allocated.
  bool Make(int count) {
    Clear();
    if (count <= 0) return false;
    m_aObjects.Construct(static_cast<DWORD>(count));
    if (!m_aObjects.GetData()) return false;
    std::memset(static_cast<void*>(m_aObjects.GetData()), 0, sizeof(T*) * static_cast<std::size_t>(count));
    return true;
  }
  // Every place gets a new U of the level, set up (Init) before the next is made.
  template <class U = T>
  void Fill(Level* level) {
    for (int n = 0; n < Size(); ++n) {
      U* object = new U(level);
      m_aObjects[n] = object;
      object->Init();
    }
  }
  // The pool takes the object; an index outside the places is ignored.
  void Put(int index, T* object) {
    if (index >= 0 && index < Size()) m_aObjects[index] = object;
  }
  // The object at index, or null.
  T* At(int index) const { return index >= 0 && index < Size() ? m_aObjects.m_lpData[index] : nullptr; }
  int Size() const { return static_cast<int>(m_aObjects.GetSize()); }
  // Deletes every object and drops the places.
  void Clear() {
    for (int i = 0; i < Size(); ++i) {
      delete m_aObjects.m_lpData[i];
      m_aObjects.m_lpData[i] = nullptr;
    }
    m_aObjects.Destruct();
  }

 private:
  qelCArray<T*> m_aObjects;
};
