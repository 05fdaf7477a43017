#include "mechanisms/rope_manager.h"

#include <vidrane/level.h>

#include "korvel_Diag.h"
#include "mechanisms/rope.h"

namespace {
constexpr int kRopeDisplayBand = 7000;
constexpr int kDisplayCounterWrap = 250;
}  // namespace

CRopeManager::CRopeManager(Level* level) : CObjectManager(level, "RopeManager", {"lina"}) {}

CRopeManager::~CRopeManager() = default;

void CRopeManager::Unload() {
  m_ropes.clear();
  m_ropeOf.clear();
}

void CRopeManager::Load() {
  Unload();
  if (!lpLevel) return;
  const int type = lpLevel->typenum("Lina");
  m_ropeOf.assign(static_cast<std::size_t>(lpLevel->size > 0 ? lpLevel->size : 0), -1);
  if (type == 0) return;
  for (int n = 1; n < lpLevel->size; ++n) {
    if ((*lpLevel)[n].type_number() != type) continue;
    m_ropeOf[static_cast<std::size_t>(n)] = static_cast<int>(m_ropes.size());
    m_ropes.push_back(std::make_unique<CRope>());
    m_ropes.back()->SetLevel(lpLevel);
  }
}

void CRopeManager::builder() {
  qelCHECK_TEXT(bo_num != 0, "bo_num", "uwaga zerowy element w tablicy RopeManager", qelMsgAssertionFailed);
  if (bo_num <= 0 || bo_num >= static_cast<int>(m_ropeOf.size()) || !bo || !bo_master) return;
  const int index = m_ropeOf[static_cast<std::size_t>(bo_num)];
  if (index < 0) return;
  m_ropes[static_cast<std::size_t>(index)]->Init(bo_num, bo->x, bo->y, kRopeDisplayBand + m_nDisplayCounter,
                                                  &bo_master->sprites.soper(bo->sprite), bo->frame);
  m_nDisplayCounter = (m_nDisplayCounter + 1) % kDisplayCounterWrap;
  bo_setactive(0);
}
