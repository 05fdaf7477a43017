// The level preparation: chests filled from the reserve, the start entrance, objects
// taken for good, device rings, flyers' routes and the kinds chosen by frame.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <vidrane/level.h>
#include <vidrane/level_writer.h>
#include <vidrane/sprite_writer.h>

#include "base/globals.h"
#include "frontend/map.h"
#include "objects/level_objects.h"
#include "shell/level_prepare.h"
#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

// A level built record by record on its object plane; records are numbered from 1 in the
// order they are added, so links may name records added later.
class TestLevel {
 public:
  TestLevel() {
    vidrane::SpriteWriter box;
    for (int f = 0; f < 12; ++f) box.add_frame(2, 2, 1, 2, std::vector<std::uint32_t>(4, 0xff00ff00u));
    m_writer.add_sprite("lvlBox", box);
    m_writer.add_sprite("lvlHidden", box);
    m_writer.set_start(5, 5);
  }
  int Add(const char* type, int x, int y, int frame = 0, int link = 0, bool variant = false, int sprite = 1) {
    Lobject r{};
    r.x = x;
    r.y = y;
    r.sprite = static_cast<std::uint16_t>(sprite);
    r.frame = static_cast<std::uint16_t>(frame);
    r.type = Lobject::type_word(type ? m_writer.add_type(type) : 0, true, variant);
    r.link = static_cast<std::uint16_t>(link);
    return m_writer.add_object(1, r);
  }
  void Type(const char* name) { m_writer.add_type(name); }
  void Reserve(int count) { m_writer.add_reserve(1, count); }
  void Load(Level& level) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(m_writer.bytes(bytes, error)) << error;
    ASSERT_EQ(level.load_bytes("test", bytes.data(), bytes.size()), 1) << level.error();
  }

 private:
  vidrane::LevelWriter m_writer;
};

class LevelPrepareTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fLevelNext = 0;
    g_nLevel = 7;
    g_nEntrance = 0;
    g_nPreparedObjects = 0;
  }
  void Prepare(const std::vector<DeletedObjElement>& taken = {}) {
    PrepareLevelRecords(level, {"lvlHidden"}, taken.data(), static_cast<int>(taken.size()));
  }
  const char* TypeOf(int n) { return level.type_name(level[n].type_number()); }
  Level level;
};

TEST_F(LevelPrepareTest, ChestsTakeTheirCoinsFromTheReserveWhileItHoldsThem) {
  TestLevel t;
  t.Type("PowerUpCoin");
  const int big = t.Add("Chest", 100, 200, 0);
  const int small = t.Add("Chest", 300, 200, 1);
  const int tooMany = t.Add("Chest", 500, 200, 1);
  t.Add("StartLevel", 10, 10, 0, 1);
  t.Reserve(30);
  t.Load(level);
  const int first = level.object_plane().first_reserved;
  Prepare();
  // The big chest's ring: the coin 10 pixels above it first, back to the chest after the
  // one 29 pixels above it.
  int n = level[big].link;
  for (int k = 0; k < 20; ++k) {
    ASSERT_EQ(n, first + 19 - k) << k;
    EXPECT_STREQ(TypeOf(n), "PowerUpCoin");
    EXPECT_EQ(level[n].x, 100);
    EXPECT_EQ(level[n].y, 200 - 10 - k);
    EXPECT_EQ(level[n].status, 0x8004);
    EXPECT_EQ(level[n].param, 4);
    EXPECT_TRUE(level[n].is_active());
    n = level[n].link;
  }
  EXPECT_EQ(n, big);
  // The small chest takes the next ten; the third finds four left and stays empty.
  EXPECT_EQ(level[small].link, first + 29);
  EXPECT_EQ(level[first + 20].link, small);
  EXPECT_EQ(level[tooMany].link, 0);
  EXPECT_EQ(g_nPreparedObjects, 30);
  EXPECT_TRUE(shelltest::LogContains("za mało obiektów zarezerwowanych"));
}

TEST_F(LevelPrepareTest, ALinkedChestStacksItsContentsAndEveryRingWalkEnds) {
  TestLevel t;
  const int chest = t.Add("Chest", 50, 300, 2, 2);
  t.Add("Key", 0, 0, 0, 3);
  t.Add("Key", 0, 0, 0, 1);
  const int lift = t.Add("winda", 600, 100, 0, 5);
  t.Add("marker", 0, 0, 0, 6);
  t.Add("marker", 0, 0, 0, 5);  // the ring never comes back to the lift
  t.Type("winda_marker");
  t.Add("StartLevel", 10, 10, 0, 1);
  t.Load(level);
  Prepare();
  EXPECT_EQ(level[2].x, 50);
  EXPECT_EQ(level[2].y, 299);
  EXPECT_EQ(level[3].y, 298);
  EXPECT_EQ(level[2].status & 0x8004, 0x8004);
  EXPECT_EQ(level[chest].link, 2);
  EXPECT_STREQ(TypeOf(5), "winda_marker");
  EXPECT_STREQ(TypeOf(6), "winda_marker");
  EXPECT_EQ(level[5].status & 1, 1);
  (void)lift;
}

TEST_F(LevelPrepareTest, DeviceMarkersTakeTheDevicesTypeAndTeleportMarkersTheirFlagByNumber) {
  TestLevel t;
  t.Type("Teleport_marker");
  t.Type("receiver_marker");
  const int before = t.Add("marker", 0, 0, 0, 2);
  const int teleport = t.Add("Teleport", 100, 100, 0, 3);
  const int after = t.Add("marker", 0, 0, 0, 1);
  const int receiver = t.Add("receiver", 200, 100, 0, 5);
  const int plain = t.Add("marker", 0, 0, 0, 6);
  const int other = t.Add("Key", 0, 0, 0, receiver);
  const int unlinked = t.Add("Teleport", 400, 100);
  t.Add("StartLevel", 10, 10, 0, 1);
  t.Load(level);
  Prepare();
  EXPECT_STREQ(TypeOf(before), "Teleport_marker");
  EXPECT_STREQ(TypeOf(after), "Teleport_marker");
  EXPECT_EQ(level[before].status & 1, 0);
  EXPECT_EQ(level[after].status & 1, 1);
  EXPECT_STREQ(TypeOf(plain), "receiver_marker");
  EXPECT_EQ(level[plain].status & (1 << 13), 1 << 13);
  EXPECT_STREQ(TypeOf(other), "Key");
  EXPECT_EQ(level[teleport].link, after);
  EXPECT_EQ(level[unlinked].link, 0);
  EXPECT_TRUE(shelltest::LogContains("niezlinkowany Teleport  (x=400,y=100)"));
}

TEST_F(LevelPrepareTest, TheStartIsTheWantedEntranceElseEntranceZero) {
  struct Case {
    int pending, wanted;
    int x, y;
  } const cases[] = {{0, 0, 10, 10}, {1, 2, 20, 20}, {1, 5, 10, 10}};
  for (const Case& c : cases) {
    Level fresh;
    TestLevel t;
    t.Add("StartLevel", 10, 10, 0, 4);  // passed over while entrance 2 is wanted
    t.Add("StartLevel", 20, 20, 2, 4);
    t.Add("StartLevel", 30, 30, 2, 4);  // a second entrance 2: the first one counts
    t.Add("EndOfLevel", 90, 10, 0, 1);
    t.Load(fresh);
    fLevelNext = c.pending;
    g_nEntrance = c.wanted;
    g_nPreparedObjects = 0;
    PrepareLevelRecords(fresh, {}, nullptr, 0);
    EXPECT_EQ(fresh.start_x, c.x) << c.wanted;
    EXPECT_EQ(fresh.start_y, c.y) << c.wanted;
    // Served either way: a missing entrance does not load the level again and again.
    EXPECT_EQ(fLevelNext, 0) << c.wanted;
  }
  EXPECT_TRUE(shelltest::LogContains("nie zdefiniowano w levelu 7 wejścia o numerze 5"));

  // A level with no entrance at all: its file's start point, said in the log as a fault of
  // the file, with no failed check.
  Level bare;
  TestLevel t;
  t.Add("EndOfLevel", 90, 10, 0, 0);
  t.Load(bare);
  fLevelNext = 0;
  PrepareLevelRecords(bare, {}, nullptr, 0);
  EXPECT_FALSE(shelltest::LogContains("Expression:    fSetHome"));
  EXPECT_EQ(bare.start_x, 5);
  EXPECT_TRUE(shelltest::LogContains("level test has no entrance; the hero starts at its file's start point"));
}

TEST_F(LevelPrepareTest, TakenObjectsOfThisLevelAreGoneAndScrollPiecesCounted) {
  TestLevel t;
  const int coin = t.Add("PowerUpCoin", 10, 10);
  const int other = t.Add("PowerUpCoin", 20, 10);
  const int hidden = t.Add("PowerUp", 30, 10, 0, 0, false, 2);
  t.Add("StartLevel", 10, 10, 0, 1);
  t.Load(level);
  std::vector<DeletedObjElement> taken = {{7, coin, 0}, {8, other, 1}, {3, 9, 1}, {1, 1, 1}, {5, 5, 0},
                                          {6, 6, 0},    {4, 4, 0},     {2, 2, 0}, {9, 9, 0}, {11, 11, 0},
                                          {0, 0, 0},    {7, other, 1}};  // after the closing record: not read
  Prepare(taken);
  EXPECT_FALSE(level[coin].is_active());
  EXPECT_TRUE(level[coin].is_hidden());
  EXPECT_TRUE(level[other].is_active());
  EXPECT_EQ(g_nScrollPieces, 3);
  // A never-displayed sprite hides the record, which is still prepared by its type.
  EXPECT_TRUE(level[hidden].is_hidden());
  EXPECT_EQ(level[hidden].user.short1, 1);
}

TEST_F(LevelPrepareTest, FlyersGetTheirRouteFromTheReserveAndKindsComeFromTheFrame) {
  TestLevel t;
  t.Type("marker");
  const int mosquito = t.Add("Mosquito", 500, 200, 0);
  const int wasp = t.Add("Wasp", 500, 200, 3, 0, true);
  const int food = t.Add("PowerUpFood", 0, 0, 6);
  const int heart = t.Add("PowerUp", 0, 0, 2);
  const int odd = t.Add("PowerUpFood", 0, 0, 11);
  t.Add("StartLevel", 10, 10, 0, 1);
  t.Reserve(3);  // room for the mosquito's two markers, not for the wasp's
  t.Load(level);
  const int first = level.object_plane().first_reserved;
  Prepare();
  const int b = level[mosquito].link;
  ASSERT_EQ(b, first + 1);
  EXPECT_EQ(level[b].x, 400);
  EXPECT_EQ(level[b].y, 200);
  const int a = level[b].link;
  ASSERT_EQ(a, first);
  EXPECT_EQ(level[a].y, 300);
  EXPECT_EQ(level[a].link, mosquito);
  EXPECT_EQ(level[mosquito].param & 0x0f0f, 0x0301);
  EXPECT_TRUE(level[mosquito].is_hidden());
  EXPECT_EQ(level[wasp].link, 0);
  EXPECT_EQ(level[wasp].param & 0x0f0f, 0x0504);
  EXPECT_EQ(g_nPreparedObjects, 2);
  EXPECT_EQ(level[food].user.short1, 27);
  EXPECT_EQ(level[food].user.short2, 75);
  EXPECT_EQ(level[heart].user.short1, 3);
  EXPECT_EQ(level[heart].status & 1, 1);
  EXPECT_EQ(level[odd].user.short1, 0);
}

}  // namespace
