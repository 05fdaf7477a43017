#include "mechanisms/board_manager.h"

#include <cstdio>

#include "base/ini_bounds.h"
#include "base/level_readers.h"
#include "base/level_records.h"
#include "korvel_Ini.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

// The shipped table: a board falls with a chance of one in its entry each tick. An entry
// divides the tick's draw, so it is at least 1; a chance below one in a million a tick is
// no chance at all.
constexpr int kShippedBoardFrequencies[CBoardManager::kFrequencies] = {35,  50,  70,  90,  110, 140, 175, 210,
                                                                  245, 280, 350, 420, 525, 700, 875, 1050};
constexpr long kMaxBoardFrequency = 1000000;

}  // namespace

CBoardManager::CBoardManager(Level* level) : CPlacedManager<CBoard>(level, "BoardManager", "Deska", {"Deska*"}) {}

void CBoardManager::Init() {
  for (int i = 0; i < kFrequencies; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "%d", i);
    // Without the file the shipped table stands: the entry divides every board's draw.
    BoardFrequencyTbl[i] =
        g_lpIniBoard ? static_cast<int>(BoundedIniInt(*g_lpIniBoard, "Board.ini", "Board.Frequency", key,
                                                      kShippedBoardFrequencies[i], 1, kMaxBoardFrequency))
                     : kShippedBoardFrequencies[i];
  }
  m_nDisplayCounter = 0;
  m_sounds.Load("BoardSndTup", "Snd25");
}

// A level load gives the manager's sounds back; the sound comes again with the boards.
void CBoardManager::LoadShared() { m_sounds.Load("BoardSndTup", "Snd25"); }

void CBoardManager::builder() {
  const Lobject* b = Buildable::bo;
  if (!b || !lpLevel) return;
  CBoard* board = BeginPlacement(level_records::SpriteOf(lpLevel, *b));
  if (!board) return;
  board->Init(Buildable::bo_num, b->x, b->y, BoardFrequencyTbl[(b->param2 >> 4) & 0xf], TakeDisplayPriority(9000),
              level_records::SpriteOf(lpLevel, *b));
  EndPlacement();
}
