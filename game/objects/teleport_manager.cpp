/*
 * Turns teleport records into placed CTeleport objects. ScanTypes counts the kinds, LoadShared
 * fetches the common sprites and the landing sound when a kind needs them, and builder works on
 * the record offered through Buildable. It follows the links for the end point and the partner,
 * then hands both to CTeleport::Init with the shared sprites.
 */
#include "objects/teleport_manager.h"

#include "vidrane/buildable.h"
#include "vidrane/level.h"

namespace {

constexpr const char* kCounted[] = {"Teleport", "Teleport_open", "Teleport_sick", "Teleport_cure"};
// The order must match CTeleport::SpriteSlot, because builder passes the sprites on by index.
constexpr const char* kSpriteKeys[CTeleport::kSprites] = {"sprTeleportLight", "sprTeleportCure", "sprTeleportSick",
                                                          "sprTeleportHealthy"};
constexpr char kUnlinked[] =
    "CTeleportManager::builder:  UWAGA!!!   niezlinkowany teleport lub jego marker (x=%d,y=%d)  !!!";

}  // namespace

CTeleportManager::CTeleportManager(Level* level)
    : CPlacedManager(level, "TeleportManager", kCounted[0], {"teleport*"}) {}

int CTeleportManager::ScanTypes() { return ScanLevel({kCounted[0], kCounted[1], kCounted[2], kCounted[3]}); }

void CTeleportManager::LoadShared() {
  // The shared sprites only serve the kinds that draw them: a level of plain teleports,
  // drawn by the level itself, loads none.
  bool drawn = false;
  const Lobject* table = CTheGame::tabLevelObjects.GetData();
  const int copied = static_cast<int>(CTheGame::tabLevelObjects.GetSize());
  // Starting at 1 leaves out the plain "Teleport", which does not call for shared sprites.
  for (int k = 1; k < 4 && !drawn; ++k) {
    const int type = lpLevel->typenum(kCounted[k]);
    for (int i = 0; table && type > 0 && i < copied && !drawn; ++i)
      drawn = table[i].type_number() == type && (table[i].type & 0x3ffc) != 0;
  }
  if (drawn) {
    for (const char* key : kSpriteKeys) AddSprite(key);
    m_sounds.Load("TeleportSndGround", "SndTeleportGround");
  }
}

void CTeleportManager::builder() {
  Lobject* record = Buildable::bo;
  Level* level = Buildable::bo_master ? Buildable::bo_master : lpLevel;
  if (!record || !level) return;
  if (record->link == 0) {
    // Returns on a fault leave the record active, as bo_setactive(0) is reached only at the end.
    Fault("bo_link()>0", kUnlinked, record->x, record->y);
    return;
  }
  const int markerType = level->typenum("Teleport_marker");
  const int sickType = level->typenum("Teleport_sick");
  // Once round the ring from the record itself; a ring that never comes back to the
  // record's place ends after as many steps as the level has records.
  double endX = 0.0, endY = 0.0;
  CTeleport* partner = nullptr;
  int n = Buildable::bo_num;
  bool closed = false;
  // For teleport 12 linked to marker 40 and back, the first step reads 12 and moves to 40; the
  // second takes the end point from 40, finds 12's position next and closes the ring.
  for (int steps = 0; steps < level->size; ++steps) {
    const Lobject& each = n == Buildable::bo_num ? *record : level->objects[n];
    if (markerType > 0 && each.type_number() == markerType) {
      endX = each.x;
      endY = each.y;
    }
    // A sick record finds itself here, which does no harm: Init stores the partner only for a
    // cure.
    if (sickType > 0 && each.type_number() == sickType) partner = Instance(IndexOf(n));
    n = each.link;
    if (n <= 0 || n >= level->size) {
      Fault("(obj_num>0)&&(obj_num<size)", kUnlinked, record->x, record->y);
      return;
    }
    // The ring closes on an equal position, not an equal number, so another record at the same
    // place also ends the walk.
    if (level->objects[n].x == record->x && level->objects[n].y == record->y) {
      closed = true;
      break;
    }
  }
  if (!closed) {
    Fault("(obj_num>0)&&(obj_num<size)", kUnlinked, record->x, record->y);
    return;
  }
  // (0, 0) stands for no marker met, so a marker at exactly that point is reported as missing.
  if (endX == 0.0 && endY == 0.0) {
    Fault("xEnd || yEnd", "CTeleportManager::builder: Nie okerslono polozenia koncowego (x=%d,y=%d)", record->x,
          record->y);
    return;
  }
  // A marker record has its ring checked but gets no object; it is only set inactive.
  if (markerType <= 0 || record->type_number() != markerType) {
    const int index = BuildIndex(Buildable::bo_num);
    CTeleport* teleport = Instance(index);
    if (!teleport) return;
    const int state = record->param & 0xf;
    Sprite* sprites[CTeleport::kSprites];
    for (int i = 0; i < CTeleport::kSprites; ++i) sprites[i] = SpriteAt(i);
    // LoadShared adds all the sprites or none, so one slot answers for the set. State 0 uses the
    // record's own sprite and needs none of them.
    if (state != 0 && !sprites[CTeleport::kSprHealthy]) {
      Fault("blnOK", "CTeleportManager::builder: teleport (x=%d,y=%d) of state %d in a level without its sprites",
            record->x, record->y, state);
      return;
    }
    Sprite* own = &level->sprites.soper(record->sprite);
    teleport->Init(Buildable::bo_num, record->x, record->y, state, partner, TakeDisplayPriority(4000, 2, 248), endX,
                   endY, own, record->frame, sprites, &m_sounds);
  }
  Buildable::bo_setactive(0);
}
