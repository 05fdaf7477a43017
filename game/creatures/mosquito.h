// CMosquito: flies one of the eight flight figures around its placed point, its fly sound
// once per wing cycle; any hit kills it (CFigureFlyer).
#pragma once
#include "creatures/figure_flyer.h"

class CSpriteLabels;

class CMosquito : public CFigureFlyer {
 public:
  static constexpr int kBand = 5725000;
  static constexpr int kRunPriority = 10008;
  static constexpr int kDropTable = 5;

  explicit CMosquito(Level* level);

  // Placement by the manager's builder while its record is the one being built.
  void Init(int recordNumber, double px, double py, int figure, int angleSpeed, int displayPriority,
            CSpriteLabels* sprites, CSoundLabels* sounds);
  using CFigureFlyer::Init;
  int Run(Cmanager* platforms, Cmanager* actors) override;
  int Kill(double knockBackVx) override;

  CSpriteLabels* m_lpSprites = nullptr;

 protected:
  // The wasp's kind: its names, its sprite labels and its sound labels.
  struct Labels {
    const char* sprite;
    const char* flySound;
    const char* dieSound;
  };
  CMosquito(Level* level, const Kind& kind, const Labels& labels);
  // The sprite for this tick, after the facing step (the mosquito keeps its one sprite).
  virtual void ChooseSprite() {}
  // Takes the labelled sprite; a label that was never loaded keeps the current one.
  void UseSprite(const char* label);

 private:
  Labels m_labels;
};
