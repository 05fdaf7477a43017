#include "mechanisms/board_manager.h"

#include <cstdio>

#include "base/level_readers.h"
#include "base/level_records.h"
#include "korvel_Ini.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"

CBoardManager::CBoardManager(Level* level) : CPlacedManager<CBoard>(level, "BoardManager", "Deska", {"Deska*"}) {}

void CBoardManager::Init() {
  for (int i = 0; i < kFrequencies; ++i) {
    char key[4];
    std::snprintf(key, sizeof key, "%d", i);
    BoardFrequencyTbl[i] = g_lpIniBoard ? static_cast<int>(g_lpIniBoard->GetInt("Board.Frequency", key, 0)) : 0;
    if (BoardFrequencyTbl[i] <= 0)
      Fault("BoardFrequencyTbl[i]>0", "CBoardManager::Init:  BoardFrequencyTbl[%d] == 0!!!!  murowane dzielenie przez zero !!!",
            i);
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
