// The preparation's work on reserved records and rings: chest coins, chest contents,
// device markers and flyers' routes. Every walk along links stops after as many steps as
// the level has records, so a ring that never comes back cannot hold the load.
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "korvel_Diag.h"
#include "objects/level_objects.h"
#include "shell/level_prepare.h"
#include "vidrane/level.h"

namespace level_prep {

namespace {

constexpr std::uint16_t kContentFlags = 0x8004;  // held by its container, shown as its content
constexpr int kCoinsBigChest = 20;
constexpr int kCoinsSmallChest = 10;

// Link 0 means no link, so a walk that tests its next number here ends at an open end as well as
// at a number outside the level.
bool InLevel(const Level& level, int n) { return n > 0 && n < level.size; }

// Makes a reserved record a coin standing k + 10 pixels above the chest.
void MakeCoin(Level& level, Lobject& coin, const Lobject& chest, int k, int link) {
  SetType(level, coin, "PowerUpCoin");
  coin.type |= Lobject::type_variant | Lobject::type_active;
  coin.x = chest.x;
  coin.y = chest.y - k - 10;
  coin.status = kContentFlags;
  coin.param2 = 0;
  coin.param = 4;
  coin.link = static_cast<std::uint16_t>(link);
}

// Builds the ring from its far end: the first coin made is the highest and links back to the
// chest, each later one links to the coin before it, and the chest gets the last. For 20 coins the
// ring runs from the chest to the coin 10 pixels above it, on up to the one at 29, and back to the
// chest.
void FillWithCoins(Level& level, int chestNumber, int coins) {
  // Asking for the whole amount first means a chest is never left half filled, and the single
  // requests in the loop cannot fail.
  if (!NextReserved(level, coins)) return;  // reported: the chest stays empty
  int previous = chestNumber;
  for (int k = coins - 1; k >= 0; --k) {
    const int j = NextReserved(level, 1);
    MakeCoin(level, level[j], level[chestNumber], k, previous);
    previous = j;
    // NextReserved works from this counter; without the step every coin would be written into the
    // same record.
    ++g_nPreparedObjects;
  }
  level[chestNumber].link = static_cast<std::uint16_t>(previous);
}

// Unlike the coin chests, this one keeps the links the level file gave and only moves their
// records: the first goes 1 pixel above the chest, the second 2, and so on. The walk ends back at
// the chest, at link 0 or at a number outside the level.
void StackContents(Level& level, int chestNumber) {
  const Lobject& chest = level[chestNumber];
  const int first = chest.link;
  if (InLevel(level, first) && level[first].link == 0)
    Report("objL->link>0", "CKezoApp::PrepareLevel->chest:  UWAGA!!!   niezlinkowany chest (x=%d,y=%d)  !!!",
           level[first].x, level[first].y);
  int n = first;
  for (int k = 1; k < level.size && InLevel(level, n) && n != chestNumber; ++k) {
    Lobject& content = level[n];
    content.status |= kContentFlags;
    content.x = chest.x;
    content.y = chest.y - k;
    if (content.y <= 0)
      Report("objL->y>0",
             "CKezoApp::PrepareLevel->chest:  UWAGA!!!   chest (x=%d,y=%d) wyszedł na waretości ujemne przy %d linku !!!",
             chest.x, chest.y, k);
    n = content.link;
  }
}

// What sets one kind of ring device apart: the type its plain markers become, the status bits they
// gain (0 adds none), and the two texts for reports. The unlinked text is a format that must take
// exactly two ints, the device's x and y.
struct RingDevice {
  const char* marker;
  std::uint16_t flag;
  const char* condition;
  const char* unlinked;
};

// Several device types can share one entry, as both "winda" types do. IsRingDevice and MarkRing
// both ask here, so a new type needs only a row in the table. The entries are static, so the
// returned pointer stays valid.
const RingDevice* DeviceOf(const char* typeName) {
  static const RingDevice kReceiver{"receiver_marker", 1u << 13, "m_lpMainLevel->typenum (\"receiver_marker\")",
                                    "CKezoApp::PrepareLevel->receiver:  UWAGA!!!   niezlinkowany receiver  (x=%d,y=%d)  !!!"};
  static const RingDevice kLift{"winda_marker", 1, "m_lpMainLevel->typenum (\"winda_marker\")",
                                "CKezoApp::PrepareLevel->winda:  UWAGA!!!   niezlinkowany winda  (x=%d,y=%d)  !!!"};
  static const RingDevice kSpecialLift{
      "Specialna_winda_marker", 1, "m_lpMainLevel->typenum (\"Specialna_winda_marker\")",
      "CKezoApp::PrepareLevel->Specialna_winda:  UWAGA!!!   niezlinkowana Specialna_winda  (x=%d,y=%d)  !!!"};
  static const RingDevice kMerryGoRound{
      "karuzela_marker", 1, "m_lpMainLevel->typenum (\"karuzela_marker\")",
      "CKezoApp::PrepareLevel->MerryGoRound:  UWAGA!!!   niezlinkowana karuzela  (x=%d,y=%d)  !!!"};
  static const RingDevice kTeleport{"Teleport_marker", 0, "m_lpMainLevel->typenum (\"Teleport_marker\")",
                                    "CKezoApp::PrepareLevel->Teleport:  UWAGA!!!   niezlinkowany Teleport  (x=%d,y=%d)  !!!"};
  static const struct {
    const char* type;
    const RingDevice* device;
  } kDevices[] = {{"receiver", &kReceiver},          {"winda", &kLift},          {"winda_bez_synchr", &kLift},
                  {"Specialna_winda", &kSpecialLift}, {"karuzela", &kMerryGoRound}, {"Teleport", &kTeleport},
                  {"Teleport_open", &kTeleport},      {"Teleport_sick", &kTeleport}};
  for (const auto& d : kDevices)
    if (typeName && EqualsIgnoringCase(typeName, d.type)) return d.device;
  return nullptr;
}

}  // namespace

bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
  // The loop stops at the end of the shorter name, so the names match only if both end there:
  // "winda" does not match "winda_marker".
  return *a == *b;
}

bool IsRingDevice(const char* typeName) { return DeviceOf(typeName) != nullptr; }

void Report(const char* condition, const char* format, ...) {
  char message[320];
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
  qelCHECK_TEXT(false, condition, message, qelMsgAssertionFailed);
  qelLOG('E', "%s", message);
}

// With first_reserved 100, 30 reserved and 15 in use, a request for 10 returns 115, while one for
// 20 would need 35 and returns 0. Zero can stand for failure because a reserve must start above
// record 0.
int NextReserved(Level& level, int count) {
  const Plane& plane = level.object_plane();
  const int j = plane.first_reserved + g_nPreparedObjects;
  const bool fits = plane.first_reserved > 0 && g_nPreparedObjects >= 0 &&
                    g_nPreparedObjects + count <= plane.reserved && j + count - 1 < level.size;
  if (fits) return j;
  Report("localNum", "CKezoApp::PrepareLevel:za mało obiektów zarezerwowanych na levely (%s: %d reserved, %d in use, %d wanted)",
         level.name, plane.reserved, g_nPreparedObjects, count);
  return 0;
}

// The type number sits above bits 0-1, hence the shift: number 5 turns a type word of 0x8001 into
// 0x8015.
void SetType(Level& level, Lobject& record, const char* type) {
  const int number = level.typenum(type);
  record.type = static_cast<std::uint16_t>((record.type & 0xc003) | ((number & Lobject::max_type) << 2));
}

// Frame 0 or 1 decides for coins whatever the chest links to, and that link is replaced when the
// reserve suffices. A chest of another frame is stacked only if it has a link.
void FillChests(Level& level) {
  const int chest = level.typenum("Chest");
  if (chest <= 0) return;
  for (int i = 1; i < level.size; ++i) {
    const Lobject& record = level[i];
    if (record.type_number() != chest) continue;
    if (record.frame == 0 || record.frame == 1)
      FillWithCoins(level, i, record.frame == 0 ? kCoinsBigChest : kCoinsSmallChest);
    else if (record.link != 0)
      StackContents(level, i);
  }
  level.update(0);
}

// Other objects in the ring are passed over, but their links are still followed. A marker already
// turned by one device is no longer plain, so a second device that reaches it leaves it as it is.
void MarkRing(Level& level, int deviceNumber) {
  Lobject& device = level[deviceNumber];
  const RingDevice* d = DeviceOf(level.type_name(device.type_number()));
  if (!d) return;
  const int markerType = level.typenum(d->marker);
  if (markerType <= 0)
    Report(d->condition, "Na tym levelu nie zdefiniowano typu %s!!!\nTyp ten nie musi być używany, ale MUSI być zdefiniowany!!!",
           d->marker);
  if (device.link == 0) {
    Report("objL->link>0", d->unlinked, device.x, device.y);
    return;
  }
  const int plain = level.typenum("marker");
  int n = device.link;
  for (int steps = 0; steps < level.size && InLevel(level, n) && n != deviceNumber; ++steps) {
    Lobject& object = level[n];
    // Without the test for a defined "marker" type, a number of 0 would match records that have no
    // type.
    if (plain > 0 && object.type_number() == plain) {
      SetType(level, object, d->marker);
      object.status |= d->flag;
    }
    n = object.link;
  }
}

// Packs two values into param: the figure, frame + 1, in bits 0-3 and the speed in bits 8-11,
// leaving the other bits alone. Frame 3 at speed 3 turns 0x0012 into 0x0314.
void PrepareFlyer(Level& level, int flyerNumber) {
  Lobject& flyer = level[flyerNumber];
  flyer.param &= static_cast<std::uint16_t>(~0x000f);
  if (flyer.frame < 8)
    flyer.param |= static_cast<std::uint16_t>(flyer.frame + 1);
  else
    Report("0", "CKezoApp::PrepareLevel:nie stworzono takiego algorytmu (komara lub muchy)!!!");
  // Only a flyer without a link gets a made-up route, and only if both markers fit; the order of
  // the test keeps linked flyers from causing a report about the reserve. The route runs from the
  // flyer to b, then a, then back: for frame 0 at (500, 200) that is (400, 200), then (500, 300).
  if (flyer.link == 0 && NextReserved(level, 2)) {
    const int a = NextReserved(level, 1);
    ++g_nPreparedObjects;
    const int b = NextReserved(level, 1);
    ++g_nPreparedObjects;
    Lobject& markerA = level[a];
    SetType(level, markerA, "marker");
    markerA.x = flyer.x;
    markerA.y = flyer.y + 100;
    markerA.type |= Lobject::type_active;
    markerA.view |= Lobject::view_hidden;
    markerA.link = static_cast<std::uint16_t>(flyerNumber);
    Lobject& markerB = level[b];
    SetType(level, markerB, "marker");
    markerB.x = flyer.frame == 0 ? flyer.x - 100 : flyer.x + 100;
    markerB.y = flyer.y;
    markerB.type |= Lobject::type_active;
    markerB.view |= Lobject::view_hidden;
    markerB.link = static_cast<std::uint16_t>(a);
    flyer.link = static_cast<std::uint16_t>(b);
  }
  // A flyer of the variant flies fastest; others by whether the level has the fly at all.
  int speed = level.typenum("Mucha") > 0 ? 2 : 3;
  if (flyer.type & Lobject::type_variant) speed = 5;
  flyer.param = static_cast<std::uint16_t>((flyer.param & ~0x0f00) | (speed << 8));
  flyer.view |= Lobject::view_hidden;
}

}  // namespace level_prep
