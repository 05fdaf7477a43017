/*
 * Places trampolines from the level's records and owns the sprites and sound they share. Init
 * fills both sprite tables and the sound, builder passes them as plain pointers to the trampoline
 * it sets up, and the destructor frees them, so Init has to run before builder.
 */
#include "objects/trampollino_manager.h"

#include <vidrane/sprite.h>

namespace {
// Both tables are indexed by variant, so the same position in each must belong to the same kind of
// trampoline.
constexpr const char* kWaitKeys[CTrampollinoManager::kVariants] = {"sprTrampollinoWait", "sprTrampollinoTwoWait"};
constexpr const char* kLaunchKeys[CTrampollinoManager::kVariants] = {"sprTrampollinoLaunch",
                                                                     "sprTrampollinoTwoLaunch"};
}  // namespace

CTrampollinoManager::CTrampollinoManager(Level* level)
    : CPlacedManager(level, "TrampollinoManager", "Trampollino", {"Trampollino*"}) {}

CTrampollinoManager::~CTrampollinoManager() {
  for (int v = 0; v < kVariants; ++v) {
    delete m_lpWait[v];
    delete m_lpLaunch[v];
    m_lpWait[v] = m_lpLaunch[v] = nullptr;
  }
  m_gameSounds.ReleaseAll();
}

void CTrampollinoManager::Init() {
  CObjectManager::Init();
  for (int v = 0; v < kVariants; ++v) {
    // The null tests let a repeated Init keep the sprites it has; without them a second call would
    // leak the first set.
    if (!m_lpWait[v]) m_lpWait[v] = CTheGame::LoadSprite(kWaitKeys[v]);
    if (!m_lpLaunch[v]) m_lpLaunch[v] = CTheGame::LoadSprite(kLaunchKeys[v]);
  }
  m_gameSounds.Load("TrampollinoSndLaunch", "SndTrampollinoLaunch");
}

void CTrampollinoManager::builder() {
  if (!Buildable::bo) return;
  CTrampollino* trampoline = BeginPlacement(m_lpWait[0]);
  if (!trampoline) return;
  const Lobject& record = *Buildable::bo;
  // The higher bits of param are ignored here: 0x21 gives variant 1 and is built, 0x12 gives 2 and
  // goes to Fault.
  const int variant = record.param & 0xf;
  const int priority = TakeDisplayPriority(CTrampollino::kBand);
  if (variant < kVariants)
    trampoline->SetUp(Buildable::bo_num, record.x, record.y, priority, m_lpWait[variant], m_lpLaunch[variant],
                      &m_gameSounds);
  else
    Fault("variant<2", "TrampollinoManager: record %d is of variant %d (0 or 1): not built", Buildable::bo_num,
          variant);
  // The record leaves the level's offer either way.
  Buildable::bo->type &= static_cast<std::uint16_t>(~Lobject::type_active);
  ++Buildable::bo_mustupdate;
}
