// Level files, type names, records, builders and looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "test_support.h"
#include "vidrane/buildable.h"
#include "vidrane/level.h"
#include "vidrane/level_writer.h"
#include "vidrane_test_support.h"

using vtest::put16;
using vtest::put32;

namespace {

using vidrane::LevelWriter;

// The numbers are those the level gives the names in the order sample_level() adds them, counted
// from 1. A name added or moved there has to be added or moved here too.
enum Type { Deska = 1, Snake, SnakeBig, Winda, WindaMarker, SpecialnaWinda, Cloud, Deska2 };

// The braces zero the fields that are not set here. Sprite 1 is the sample's "sprBlock"; type 0
// means no type and sprite 0 no sprite. type_word() packs the type number and the active flag into
// one field.
Lobject record(int x, int y, int type, bool active = true, int sprite = 1) {
  Lobject r{};
  r.x = x;
  r.y = y;
  r.sprite = static_cast<std::uint16_t>(sprite);
  r.type = Lobject::type_word(type, active);
  return r;
}

// Record numbers of the sample level below.
enum Num {
  // These follow the order of the add_object() calls in sample_level(), counted from 1, so the two
  // lists must change together. FirstReserved comes out as 13; with three reserved records and the
  // unused number 0 the level's size is 16.
  Decoration = 1,  // plane 1 (index 0), scroll 0.5
  Inside,          // the rest on plane 2 (index 1)
  OverLeft,
  TouchLeft,
  TouchRight,
  OverRight,
  TouchTop,
  OverBottom,
  Far,
  Inactive,
  Unregistered,
  NoSprite,
  FirstReserved,
};

// The block sprite's box is [x - 10, x + 10) x [y - 10, y).
vidrane::SpriteWriter block() {
  // The hot spot is at the bottom centre: a record at (200, 150) covers [190, 210) x [140, 150).
  // The anchor 3, -4 differs from the other numbers, so a mixed-up field would show after loading.
  vidrane::SpriteWriter w;
  w.add_frame(20, 10, -10, -10, vtest::solid(20, 10, vtest::green), 3, -4);
  return w;
}

// Most records are placed against the look area [100, 300) x [100, 200) used in the tests below.
// At x = 95 the box [85, 105) reaches in, while at x = 90 the box [80, 100) merely touches. On the
// right, 309 reaches in by one column and 310 touches; y = 100 ends at the top edge, and y = 209
// reaches in by one row.
LevelWriter sample_level() {
  LevelWriter w;
  for (const char* t : {"Deska", "Snake", "SnakeBig", "winda", "winda_marker", "Specialna_winda", "Cloud", "Deska2"})
    w.add_type(t);
  w.add_sprite("sprBlock", block());
  w.set_start(40, 60);
  w.set_object_layer(2);
  // Planes are indexed from 0 here but named from "1" in the strings passed to load and look, so
  // this is plane "1".
  w.set_scroll(0, 0.5f);
  w.add_object(0, record(150, 100, 0));
  w.add_object(1, record(200, 150, Snake));
  w.add_object(1, record(95, 150, Snake));
  w.add_object(1, record(90, 150, Snake));
  w.add_object(1, record(310, 150, Snake));
  w.add_object(1, record(309, 150, Snake));
  w.add_object(1, record(200, 100, Snake));
  w.add_object(1, record(200, 209, Snake));
  w.add_object(1, record(1000, 1000, Snake));
  w.add_object(1, record(210, 150, Snake, false));
  w.add_object(1, record(220, 150, Deska));
  w.add_object(1, record(150, 120, SnakeBig, true, 0));
  // Reserved records are empty ones at the end of the plane, counted in its size but given no
  // type.
  w.add_reserve(1, 3);
  return w;
}

// Builds the file anew on each call, so a test may damage its copy without affecting another.
std::vector<std::uint8_t> sample_bytes() {
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(sample_level().bytes(bytes, error)) << error;
  return bytes;
}

// The string names the planes to load. The ASSERT returns from this helper only; a test that goes
// on after a failed load does so with an empty level.
void load_sample(Level& level, const char* planes = "123456789") {
  const std::vector<std::uint8_t> bytes = sample_bytes();
  ASSERT_EQ(level.load_bytes("LA01", bytes.data(), bytes.size(), planes), 1) << level.error();
}

// The level's list ends with a 0, which can serve as the end mark because records are numbered
// from 1.
std::vector<int> visible(const Level& level) {
  std::vector<int> out;
  for (const std::uint16_t* p = level.visible(); *p; ++p) out.push_back(*p);
  return out;
}

// Remembers what the level offered; may take the record out of the level.
struct Recorder : Buildable {
  std::vector<int> built;
  bool deactivate = false;
  Level* expected = nullptr;
  // Checks the fields the level fills in before it calls a builder: the number, the record, its
  // sprite and its type must all describe the same record. "expected" has to be set to the level
  // before a look, or the first check fails.
  void builder() override {
    built.push_back(bo_num);
    EXPECT_EQ(bo_master, expected);
    EXPECT_EQ(bo, &(*bo_master)[bo_num]);
    EXPECT_EQ(bo_spr, &bo_master->sprites.soper(bo->sprite));
    EXPECT_EQ(bo_type(), bo->type_number());
    // Clears the record's active flag, so the next look passes it over.
    if (deactivate) bo_setactive(0);
  }
};

TEST(LevelFile, WrittenAndLoadedBackFromDisk) {
  testing_support::TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directories(dir.File("Levels")));
  std::string error;
  ASSERT_TRUE(sample_level().save(dir.File("Levels/la01.lvl"), error)) << error;

  // The key differs from the file on disk in three ways: backslashes, upper case and no ".lvl".
  // Loading has to bridge them, yet the level keeps the key as its name exactly as it was given.
  const std::string key = dir.Path() + "\\LEVELS\\LA01";
  Level level;
  ASSERT_EQ(level.load(key.c_str(), "123456789", nullptr), 1) << level.error();
  EXPECT_STREQ(level.name, key.c_str());
  EXPECT_EQ(level.size, FirstReserved + 3);
  EXPECT_EQ(level.start_x, 40);
  EXPECT_EQ(level.start_y, 60);
  EXPECT_EQ(level.object_layer, 2);
  EXPECT_FLOAT_EQ(level.scroll_factor(0), 0.5f);
  EXPECT_FLOAT_EQ(level.scroll_factor(1), 1.0f);

  // The second index comes from "active", which selects the plane's entry in use, rather than
  // being assumed to be 0.
  const Plane& objects = level.plane[1][level.active[1]];
  EXPECT_EQ(objects.first, Inside);
  // 16 - 2 = 14 records: the eleven that were placed and the three reserved ones, which lie at the
  // end of the same run.
  EXPECT_EQ(objects.count, FirstReserved + 3 - Inside);
  EXPECT_EQ(objects.first_reserved, FirstReserved);
  EXPECT_EQ(objects.reserved, 3);
  EXPECT_EQ(level.plane[0][0].first, Decoration);
  EXPECT_EQ(level.plane[0][0].reserved, 0);

  const Lobject& r = level[OverBottom];
  EXPECT_EQ(r.x, 200);
  EXPECT_EQ(r.y, 209);
  EXPECT_EQ(r.type_number(), Snake);
  EXPECT_TRUE(r.is_active());
  EXPECT_EQ(&level[OverBottom], &level.objects[OverBottom]);
  // A reserved record has type 0, so it is neither active nor of any type until something fills
  // it.
  EXPECT_EQ(level[FirstReserved].type, 0);

  Sprite& s = level.sprites.soper(1);
  EXPECT_STREQ(s.name, "sprBlock");
  ASSERT_EQ(s.phases, 1);
  EXPECT_EQ(s.frame[0].left, -10);
  EXPECT_EQ(s.frame[0].anchor_y, -4);
}

// The fields get values that differ from each other, so two swapped fields would not go unnoticed.
// The sprite, type and link still have to be valid, since loading checks them: the link of 1
// points to the record itself.
TEST(LevelFile, EveryFieldOfARecordSurvivesTheRoundTrip) {
  Lobject r{};
  r.x = 8191;
  r.y = 1;
  r.sprite = 1;
  r.frame = 7;
  r.type = Lobject::type_word(Deska, true, true) | 3;
  r.status = 0x8004;
  r.param2 = 0x1234;
  r.param = 0xabcd;
  r.user.short1 = -2;
  r.user.short2 = 22;
  r.extra = 0x2424;
  r.view = 0x8000;
  r.link = 1;
  r.spare = 0x3030;
  LevelWriter w;
  w.add_type("Deska");
  w.add_sprite("s", block());
  w.add_object(1, r);
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(w.bytes(bytes, error)) << error;
  Level level;
  ASSERT_EQ(level.load_bytes("one", bytes.data(), bytes.size()), 1) << level.error();
  // Compares the records byte for byte, so a field added to Lobject is covered as soon as it is
  // given a value above.
  EXPECT_EQ(std::memcmp(&level[1], &r, sizeof r), 0);
}

TEST(LevelTypes, NamesAreMatchedWithoutRegardToCase) {
  Level level;
  load_sample(level);
  EXPECT_EQ(level.typenum("Deska"), Deska);
  EXPECT_EQ(level.typenum("deska"), Deska);
  EXPECT_EQ(level.typenum("DESKA"), Deska);
  // A name has to match as a whole; the beginning of one is not enough. Unknown, empty and null
  // names give 0, the number that stands for no type.
  EXPECT_EQ(level.typenum("Desk"), 0);
  EXPECT_EQ(level.typenum(""), 0);
  EXPECT_EQ(level.typenum(nullptr), 0);
  // The name comes back in the spelling the file was written with, and a number without a type
  // gives an empty string, not a null pointer.
  EXPECT_STREQ(level.type_name(Winda), "winda");
  EXPECT_STREQ(level.type_name(999), "");
}

TEST(LevelTypes, SpellingsThatDifferOnlyInCaseAreOneType) {
  LevelWriter w;
  const int lower = w.add_type("deska");
  const int upper = w.add_type("Deska");
  w.add_sprite("s", block());
  // The record is added under the second spelling's number, but after loading it must carry the
  // first one's, and it must still be active.
  w.add_object(1, record(10, 10, upper));
  std::vector<std::uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(w.bytes(bytes, error)) << error;
  Level level;
  ASSERT_EQ(level.load_bytes("two", bytes.data(), bytes.size()), 1) << level.error();
  EXPECT_EQ(level.typenum("Deska"), lower);
  EXPECT_EQ(level.typenum("deska"), lower);
  EXPECT_EQ(level[1].type_number(), lower);  // the record follows its type
  EXPECT_TRUE(level[1].is_active());
}

TEST(LevelRecords, NumbersOutsideTheTableAreReportedAndHarmless) {
  Level level;
  load_sample(level);
  vtest::CheckRecorder checks;
  // The cases are the unused number 0, a negative one, the first number past the end and one far
  // beyond it. Each access is reported once and still returns a record that can be written to.
  for (int bad : {0, -1, level.size, 70000}) {
    Lobject& r = level[bad];
    r.x = 12345;  // lands in a scratch record
  }
  ASSERT_EQ(vtest::CheckRecorder::expressions.size(), 4u);
  EXPECT_EQ(vtest::CheckRecorder::expressions[0], "(obj_num>0)&&(obj_num<size)");
  // The writes above must not have reached any real record.
  for (int n = 1; n < level.size; ++n) EXPECT_NE(level[n].x, 12345);

  // The list is shared by the whole test, so it is emptied to count the sprite checks alone.
  vtest::CheckRecorder::expressions.clear();
  EXPECT_EQ(level.sprites.soper(0).phases, 0);  // no sprite: not a fault
  EXPECT_TRUE(vtest::CheckRecorder::expressions.empty());
  // The sample has one sprite, so 9 is out of range: the caller gets an empty sprite, and the
  // access is reported.
  EXPECT_EQ(level.sprites.soper(9).phases, 0);
  EXPECT_EQ(vtest::CheckRecorder::expressions.size(), 1u);
}

TEST(LevelBuilders, MasksMatchTypeNamesWithWildcardsAndWithoutCase) {
  Level level;
  load_sample(level);
  Recorder r;
  struct {
    const char* mask;
    int matched;
  } cases[] = {
      {"Snake*", 2},   {"snake*", 2},        {"winda*", 2},  {"Specialna_winda*", 1}, {"Deska", 1},
      {"DESKA", 1},    {"Deska?", 1},        {"*marker", 1}, {"Nothing*", 0},         {"*", 8},
      {"s*e", 1},      {"Specialna*winda", 1}, {"", 0},
  };
  // The result is the number of types matched. '*' also matches nothing, so "Snake*" takes in
  // Snake and SnakeBig, while '?' needs exactly one character, so "Deska?" finds Deska2 but not
  // Deska. Masks apply to the whole name: "winda*" leaves out Specialna_winda. Repeating a mask
  // gives the same count again.
  for (const auto& c : cases) EXPECT_EQ(level.bregister(c.mask, r), c.matched) << c.mask;
}

TEST(LevelLook, BuildersAreCalledExactlyForActiveRecordsInTheBand) {
  Level level;
  load_sample(level);
  Recorder snakes;
  snakes.expected = &level;
  level.bregister("Snake*", snakes);

  // The area is given as a corner and a size, so this looks at [100, 300) x [100, 200). Boxes are
  // half-open, which keeps out the three records that merely touch an edge.
  level.look_atno(100, 100, 200, 100, "2");
  EXPECT_EQ(snakes.built, (std::vector<int>{Inside, OverLeft, OverRight, OverBottom, NoSprite}));
  // Seen: everything whose box meets the area, built or not, active or not.
  EXPECT_EQ(visible(level), (std::vector<int>{Inside, OverLeft, OverRight, OverBottom, Inactive, Unregistered, NoSprite}));

  // Records stay active unless their builder takes them out: the next look builds them again.
  snakes.built.clear();
  // The builder takes each record out during its own call, so this look still builds five; the one
  // after it finds nothing active.
  snakes.deactivate = true;
  level.look_atno(100, 100, 200, 100, "2");
  EXPECT_EQ(snakes.built.size(), 5u);
  EXPECT_FALSE(level[Inside].is_active());
  snakes.built.clear();
  level.look_atno(100, 100, 200, 100, "2");
  EXPECT_TRUE(snakes.built.empty());

  // Back in the level once active again.
  level[Inside].type |= Lobject::type_active;
  // The flag was changed directly in the record, so the level is told which record to take into
  // account again.
  level.update(Inside);
  level.look_atno(100, 100, 200, 100, "2");
  EXPECT_EQ(snakes.built, (std::vector<int>{Inside}));
}

TEST(LevelLook, AnUpdateTakesAMovedRecordIntoAccount) {
  Level level;
  load_sample(level);
  level[Inside].x = 2000;
  level.update(Inside);
  level[Far].x = 200;
  level[Far].y = 150;
  // 0 names no record, yet this call makes the level notice the change to Far, which was not
  // reported by its number.
  level.update(0);
  level.look_atno(100, 100, 200, 100, "2");
  const std::vector<int> seen = visible(level);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Inside), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Far), 1);
}

// Moves its record far away and says so, as a builder that edits the record in place does.
struct Mover : Buildable {
  int moved = 0;
  bool tell = true;
  void builder() override {
    // The mask "Snake" also brings other records here, but just this one is moved, so the count
    // shows how often it was built.
    if (bo_num != Inside) return;
    bo->x = 3000;
    ++moved;
    // Raising bo_mustupdate is how a builder tells the level that it edited the record in place,
    // so that the position is evaluated anew.
    if (tell) ++bo_mustupdate;
  }
};

// The look sees the record where its builder left it, not where it was before the build.
TEST(LevelLook, ARecordMovedByItsBuilderIsSeenWhereItWasMoved) {
  Level level;
  load_sample(level);
  Mover mover;
  level.bregister("Snake", mover);
  level.look_atno(100, 100, 200, 100, "2");
  ASSERT_EQ(mover.moved, 1);
  std::vector<int> seen = visible(level);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Inside), 0);
  // At x = 3000 the box is [2990, 3010), inside this area of [2900, 3100). The record is still
  // active, so it is built a second time.
  level.look_atno(2900, 100, 200, 100, "2");
  seen = visible(level);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Inside), 1);
  EXPECT_EQ(mover.moved, 2);  // and built again there
}

// The six-argument form of callers that pass a leading word before the area looks at the
// same area as the five-argument form.
TEST(LevelLook, BothFormsOfTheUnscaledLookSeeTheSame) {
  Level level;
  load_sample(level);
  level.look_atno(100, 100, 200, 100, "2");
  const std::vector<int> five = visible(level);
  level.look_atno(0, 100, 100, 200, 100, "2");
  EXPECT_EQ(visible(level), five);
  // The origin is the negated corner of the area, so adding it to a level position gives the
  // position within the area.
  EXPECT_EQ(level.org_x, -100);
  EXPECT_EQ(level.org_y, -100);
}

TEST(LevelRecords, UserWordsReadSignedOrUnsigned) {
  Lobject record{};
  record.user.short1 = -2;
  // 0xfffe is 65534, which as a signed 16-bit number is 65534 - 65536 = -2. The same bits are read
  // both ways, and 40000 likewise reads as -25536.
  record.set_user_word2(0xfffe);
  EXPECT_EQ(record.user_word1(), 0xfffe);
  EXPECT_EQ(record.user_signed1(), -2);
  EXPECT_EQ(record.user_word2(), 0xfffe);
  EXPECT_EQ(record.user_signed2(), -2);
  EXPECT_EQ(record.user.short2, -2);
  record.set_user_word1(40000);
  EXPECT_EQ(record.user_word1(), 40000);
  EXPECT_EQ(record.user_signed1(), 40000 - 65536);
}

TEST(LevelLook, PlanesScrollByTheirFactorAndLeaveTheirOrigin) {
  Level level;
  load_sample(level);
  // The factor 0.5 halves the corner from (200, 100) to (100, 50) but leaves the size alone.
  // Decoration's box [140, 160) x [90, 100) lies inside that area, but not inside the unscaled one
  // looked at next.
  level.look_at(200, 100, 320, 200, "1", 1, 1);  // plane 1 sees [100, 420) x [50, 250)
  EXPECT_EQ(level.org_x, -100);
  EXPECT_EQ(level.org_y, -50);
  EXPECT_EQ(visible(level), (std::vector<int>{Decoration}));

  level.look_atno(200, 100, 320, 200, "1");  // unscaled: [200, 520) x [100, 300)
  EXPECT_EQ(level.org_x, -200);
  EXPECT_EQ(level.org_y, -100);
  EXPECT_TRUE(visible(level).empty());

  // A plane named twice is looked at once; planes are taken in the order named.
  level.look_atno(100, 90, 200, 100, "2112");
  const std::vector<int> seen = visible(level);
  EXPECT_EQ(seen.front(), Inside);
  EXPECT_EQ(seen.back(), Decoration);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Decoration), 1);
}

TEST(LevelLook, PlanesLeftOutAtLoadAreNeverSeen) {
  Level level;
  // Leaving a plane out does not renumber the rest: the level keeps its size, and Inside is still
  // record 2.
  load_sample(level, "2");
  Recorder r;
  r.expected = &level;
  level.bregister("*", r);
  level.look_atno(0, 0, Level::max_sx, Level::max_sy, "123456789");
  const std::vector<int> seen = visible(level);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), Decoration), 0);
  // 16 - 2 = 14 records are seen across the whole level, which includes the inactive and the
  // reserved ones of the plane.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(level.size - Inside));
}

struct Relooker : Buildable {
  // Starts a second look while the first is still going through its records, which would overwrite
  // the list the first one is filling if it were carried out.
  void builder() override { bo_master->look_atno(0, 0, 10, 10, "2"); }
};

TEST(LevelLook, ALookFromInsideABuilderIsRefused) {
  Level level;
  load_sample(level);
  Relooker r;
  level.bregister("Snake", r);
  vtest::CheckRecorder checks;
  level.look_atno(100, 100, 200, 100, "2");
  EXPECT_FALSE(vtest::CheckRecorder::expressions.empty());
  // The refused look leaves no trace in the result: these are the same seven records that an
  // undisturbed look at this area finds.
  EXPECT_EQ(visible(level).size(), 7u);  // the outer look finished as usual
}


// The text must be present. If it is not, the result is the size of the data, which is not a valid
// index.
std::size_t find(const std::vector<std::uint8_t>& b, const char* text) {
  const auto it = std::search(b.begin(), b.end(), text, text + std::strlen(text));
  return static_cast<std::size_t>(it - b.begin());
}

// Header: magic 0, version 4, flags 6, start 8 and 12, layer 16, planes 18, types 20,
// sprites 22, records 24; planes of 16 bytes from 28 (scroll, first, count, reserved).
constexpr std::size_t plane_at = 28;

// Offsets from the end reach the last record, which is 32 bytes long: x at 0, sprite at 8, type at
// 12 and link at 28. "plane_at + 16" is the second plane. Setting the first plane's count to 2
// makes it claim record 2, which already belongs to the second plane, and 0xfffffffb is an x of
// -5.
TEST(LevelFile, DamagedFilesAreRefusedWithAClearReason) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
    const char* reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "too short"},
      {"bad magic", [](auto& b) { b[1] = 'X'; }, "bad magic"},
      {"future version", [](auto& b) { put16(b, 4, 9); }, "version 9"},
      {"unknown flags", [](auto& b) { put16(b, 6, 2); }, "flags"},
      {"start outside", [](auto& b) { put32(b, 8, 9000); }, "start point"},
      {"object layer 0", [](auto& b) { put16(b, 16, 0); }, "object layer 0"},
      {"eight planes", [](auto& b) { put16(b, 18, 8); }, "8 planes"},
      {"no type count", [](auto& b) { put16(b, 20, 0); }, "type count 0"},
      {"too many types", [](auto& b) { put16(b, 20, 5000); }, "type count 5000"},
      {"more types than stored", [](auto& b) { put16(b, 20, 4000); }, "type name"},
      {"no sprite count", [](auto& b) { put16(b, 22, 0); }, "sprite count 0"},
      {"sprites beyond the file", [](auto& b) { put16(b, 22, 60000); }, "truncated in the sprites"},
      {"no record count", [](auto& b) { put32(b, 24, 0); }, "record count 0"},
      {"too many records", [](auto& b) { put32(b, 24, 70000); }, "record count 70000"},
      {"more records than stored", [](auto& b) { put32(b, 24, 60000); }, "truncated in the object records"},
      {"scroll not a number", [](auto& b) { put32(b, plane_at, 0x7fc00000u); }, "scroll factor"},
      {"plane beyond the records", [](auto& b) { put32(b, plane_at + 16 + 8, 1000); }, "do not fit"},
      {"planes overlap", [](auto& b) { put32(b, plane_at + 8, 2); }, "belongs to two planes"},
      {"reserve larger than the plane", [](auto& b) { put32(b, plane_at + 16 + 12, 99); }, "do not fit"},
      {"type name not printable", [](auto& b) { b[find(b, "Deska")] = 1; }, "type name 1"},
      {"embedded sprite broken", [](auto& b) { b[find(b, "VSPR")] = 'X'; }, "not a sprite file"},
      {"record type unknown", [](auto& b) { put16(b, b.size() - 32 + 12, Lobject::type_word(200)); }, "type 200"},
      {"record sprite unknown", [](auto& b) { put16(b, b.size() - 32 + 8, 9); }, "sprite 9"},
      {"record link unknown", [](auto& b) { put16(b, b.size() - 32 + 28, 60000); }, "links to 60000"},
      {"record outside", [](auto& b) { put32(b, b.size() - 32, 0xfffffffbu); }, "outside the level"},
      {"last record cut", [](auto& b) { b.pop_back(); }, "truncated in the object records"},
      {"trailing byte", [](auto& b) { b.push_back(0); }, "1 unexpected bytes"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = sample_bytes();
    c.damage(bytes);
    Level level;
    // A good level is loaded first, so the checks for an empty level below prove that a failed
    // load clears what was there.
    load_sample(level);  // a level that fails to load is emptied
    EXPECT_EQ(level.load_bytes("LA02", bytes.data(), bytes.size()), 0) << c.what;
    EXPECT_NE(std::strstr(level.error(), c.reason), nullptr) << c.what << ": " << level.error();
    EXPECT_NE(std::strstr(level.error(), "LA02"), nullptr) << c.what;
    // An emptied level has size 1: the unused number 0 and no records.
    EXPECT_EQ(level.size, 1) << c.what;
    EXPECT_EQ(level.typenum("Deska"), 0) << c.what;
    EXPECT_EQ(level.visible()[0], 0) << c.what;
  }
}

TEST(LevelFile, EveryCutOfAGoodFileIsRefused) {
  const std::vector<std::uint8_t> bytes = sample_bytes();
  Level level;
  // Runs through each length from 0 up to one byte short of the whole, so a cut inside any part of
  // the file has to be noticed.
  for (std::size_t n = 0; n < bytes.size(); ++n)
    EXPECT_EQ(level.load_bytes("cut", bytes.data(), n), 0) << n;
}

TEST(LevelFile, AMissingFileIsRefusedByName) {
  Level level;
  EXPECT_EQ(level.load("NOSUCHLEVEL", "123456789", nullptr), 0);
  // The message names the file looked for, with its extension, while the level's name stays the
  // key as given, even though nothing was loaded.
  EXPECT_NE(std::strstr(level.error(), "NOSUCHLEVEL.lvl"), nullptr) << level.error();
  EXPECT_STREQ(level.name, "NOSUCHLEVEL");
  EXPECT_EQ(level.size, 1);
}

TEST(LevelWriter, RefusesRecordsOfAPlaneThatAreNotInOneRun) {
  LevelWriter w;
  // The index 1 is the plane the message calls "plane 2". Its records get the numbers 1 and 3 with
  // another plane's record between them, but a plane is stored as a first number and a count,
  // which cannot express a gap.
  w.add_object(1, record(1, 1, 0, true, 0));
  w.add_object(2, record(1, 1, 0, true, 0));
  w.add_object(1, record(1, 1, 0, true, 0));
  std::vector<std::uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(w.bytes(bytes, error));
  EXPECT_NE(error.find("plane 2"), std::string::npos) << error;
}

}  // namespace
