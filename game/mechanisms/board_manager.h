// CBoardManager: the manager of the falling boards, one board per "Deska" record, with the
// frequency table that a record's second parameter word (bits 4-7) selects.
#pragma once
#include "base/placed_manager.h"
#include "mechanisms/board.h"

class CBoardManager : public CPlacedManager<CBoard> {
 public:
  static constexpr int kFrequencies = 16;

  explicit CBoardManager(Level* level);
  // Once, at game start: the frequency table from "Board.ini" and the board sound.
  void Init() override;
  void builder() override;

 protected:
  void LoadShared() override;

 public:

  int BoardFrequencyTbl[kFrequencies] = {};
};
