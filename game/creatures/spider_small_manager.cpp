/*
 * Loads the small spider's sprites and sounds under fixed labels and places a spider for the
 * record on offer.
 */
#include "creatures/spider_small_manager.h"

CSpiderSmallManager::CSpiderSmallManager(Level* level)
    : CPlacedManager(level, "CSpiderSmall", "SmallSpider", {"SmallSpider*"}) {}

// The labels must match, letter for letter, the ones CSpiderSmall passes in SetSprite and Play;
// the second strings are the keys they load from.
void CSpiderSmallManager::LoadShared() {
  m_spriteLabels.Load("SpiderSmallSprGoUp", "sprSpiderSmallGoUp");
  m_spriteLabels.Load("SpiderSmallSprGoDown", "sprSpiderSmallGoDown");
  m_spriteLabels.Load("SpiderSmallSprRotateUp", "sprSpiderSmallRotateUp");
  m_spriteLabels.Load("SpiderSmallSprRotateDown", "sprSpiderSmallRotateDown");
  m_sounds.Load("SpiderSmallSndGoUp", "SndSpidSmallGoUp");
  m_sounds.Load("SpiderSmallSndGoDown", "SndSpidSmallGoDown");
  m_sounds.Load("SpiderSmallSndRotateDown", "SndSpidSmallRotDown");
  m_sounds.Load("SpiderSmallSndRotateUp", "SndSpidSmallRotUp");
  m_sounds.Load("SpiderSmallSndDie", "SndSpidSmallDie");
}

void CSpiderSmallManager::builder() {
  Lobject* record = Buildable::bo;
  if (!record) return;
  CSpiderSmall* spider = BeginPlacement(Buildable::bo_spr);
  if (!spider) return;
  // The speed is bits 8 to 11 of param, 0 to 15 pixels a tick: 0x0500 gives 5.
  spider->Init(Buildable::bo_num, record->x, record->y, (record->param >> 8) & 0xf,
               TakeDisplayPriority(CSpiderSmall::kBand), &m_spriteLabels, &m_sounds);
  // A spider its links cannot place is reported once and left out of the level.
  EndPlacement();
}
