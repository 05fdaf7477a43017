/*
 * Keeps a door closed until SwitchOn, Kill or Hit leads to Open, then plays its phases once and
 * holds the last one. Init decides from the link whether the door is a wall or a passage, and Open
 * acts on that choice. Run always returns 0, so the door never asks to be parked.
 */
#include "objects/door.h"

#include "base/object_manager.h"
#include "base/sound_labels.h"
#include "base/sprite_frames.h"
#include "korvel_Diag.h"
#include "vidrane/cmanager.h"
#include "vidrane/sprite.h"

CDoor::CDoor(Level* level) {
  lpLevel = level;
  nKindFlags = kKindDoor | kKindShelfSolid;
  m_nSource = ObjectSound::TakeSource();
}

CDoor::~CDoor() {
  [[maybe_unused]] const int nReleaseSourceResult = ObjectSound::ReleaseSource(m_nSource);
  qelCHECK_TEXT(nReleaseSourceResult != 0, "nReleaseSourceResult != 0", "DOOR:   BLAD ZWOLNIENIE ZRODLA DZWIEKU!!! ",
                qelMsgAssertionFailed);
}

void CDoor::Init(int number, double px, double py, int hasLink, double linkX, double linkY, int displayPriority,
                 Sprite* sprite, CSoundLabels* sounds) {
  idWLevelu = number;
  x = px;
  y = py;
  vx = vy = 0.0;
  nDisplayPriority = displayPriority;
  m_lpSprite = sprite;
  m_lpSounds = sounds;
  if (hasLink) {
    nKindFlags = kKindDoor;
    // The link is kept as a distance from the door: a door at (100, 200) linked to (500, 260)
    // stores 400 and 60.
    dLinkDX = linkX - px;
    dLinkDY = linkY - py;
  } else {
    nKindFlags = kKindDoor | kKindShelfSolid;
    dLinkDX = dLinkDY = 0.0;
  }
  fSolid = 1;
  fOpening = 0;
  nPhase = 0;
  if (m_lpSprite) WpiszSieDoRun(4, Pixel(x), Pixel(y), m_lpSprite, 0, this, 1);
}

void CDoor::Open() {
  if (m_lpSounds) m_lpSounds->Play("DoorSndOpen", Pixel(x), Pixel(y), m_nSource);
  fOpening = 1;
  // A zero distance stands for no link, so a door linked to a record at its own place also opens
  // as a plain wall.
  if (dLinkDX == 0.0 && dLinkDY == 0.0) {
    fSolid = 0;
  } else {
    // These speeds are for whoever reads the passage from the platform map; Run does not add them
    // to x and y, so the door stays put.
    vx = dLinkDX;
    vy = dLinkDY;
    nKindFlags = kKindPassage;
  }
}

int CDoor::SwitchOn(int, CTheGame*) {
  Open();
  return 0;
}

int CDoor::Kill(double) {
  Open();
  return 1;
}

int CDoor::Hit(double, double strength) {
  // The limit itself is not enough: a strength of 50 leaves the default door closed.
  if (strength <= dOpenStrength) return 0;
  Open();
  return 1;
}

int CDoor::Run(Cmanager* platforms, Cmanager*) {
  ObjectSound::PlaceSource(m_nSource, Pixel(x), Pixel(y));
  if (!m_lpSprite) return 0;
  const int phases = SpriteFrames(m_lpSprite);
  if (fOpening) {
    ++nPhase;
    if (nPhase >= phases) {
      nPhase = phases - 1;
      fOpening = 0;
    }
  }
  // An opened wall has fSolid 0 and drops out of the map at once, before its animation ends; a
  // linked door keeps fSolid and stays there as a passage.
  if (fSolid && platforms) platforms->write(Pixel(x), Pixel(y), *m_lpSprite, nPhase, 0, this, 0);
  WpiszSieDoDisplay(nDisplayPriority, Pixel(x), Pixel(y), m_lpSprite, nPhase, 0);
  return 0;
}

void CDoor::ReturnToLevel() {
  if (idWLevelu <= 0)
    CObjectManager::Fault("idWLevelu>0", "CDoor::ReturnToLevel:    mam odlozyc na level, a idWLevelu jest rowne zero");
}
