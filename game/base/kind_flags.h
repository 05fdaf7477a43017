// Kind bits: the only type information that game objects read from each other (through
// CTheGame::GetFlags of an owner met in a collision map). One object may carry several.
#pragma once

enum KindFlag : int {
  kKindShelf1 = 0x1,              // shelf of type 1, wheel, conveyor
  kKindShelfSolid = 0x2,          // solid shelf of type 15, obelisk, closed door
  kKindRope = 0x4,                // rope; no shadow falls on it
  kKindCameraStop = 0x8,          // shelf of type 0; the view does not scroll past it
  kKindBox = 0x10,
  kKindCheckPoint = 0x20,
  kKindAnimatedShelf = 0x40,
  kKindCannon = 0x80,
  kKindCarrier = 0x100,           // platform that carries what stands on it
  kKindSteppedOn = 0x200,         // reacts when stepped on
  kKindReceiver = 0x400,          // lift receiver that takes a carried switch
  kKindBoard = 0x800,             // falling board
  kKindCreature = 0x1000,
  kKindAttacked = 0x2000,         // attacked, not stood on
  kKindBouncer = 0x4000,
  kKindHarms = 0x10000,           // harms the hero
  kKindBossPart = 0x20000,
  kKindHole = 0x40000,
  kKindPowerUp = 0x80000,
  kKindLever = 0x100000,
  kKindCarriedItem = 0x200000,    // key, lift switch
  kKindDoor = 0x400000,           // blocks only together with kKindShelfSolid
  kKindOwnContact = 0x800000,     // big chest, piranha
  kKindPassage = 0x1000000,       // teleport, door, map path
  kKindRopeSegment = 0x2000000,   // flying-rope segment, map entrance
  kKindEndOfLevel = 0x4000000,
};
