// The level-object table kept for restarts and objects taken out of it for good.
#include <vidrane/level.h>
#include <vidrane/level_writer.h>
#include <vidrane/sprite_writer.h>

#include "shell_test_support.h"

namespace {

using shelltest::ShellTest;

class LevelObjectsTest : public ShellTest {
 protected:
  // A level of three objects (records 1 to 3) of type "Snake".
  void LoadLevel() {
    vidrane::LevelWriter writer;
    const int snake = writer.add_type("Snake");
    vidrane::SpriteWriter box;
    box.add_frame(1, 1, 0, 0, std::vector<std::uint32_t>{0xff00ff00u});
    writer.add_sprite("box", box);
    for (int i = 1; i <= 3; ++i) {
      Lobject record{};
      record.x = 100 * i;
      record.y = 50;
      record.sprite = 1;
      record.type = Lobject::type_word(snake);
      writer.add_object(1, record);
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(writer.bytes(bytes, error)) << error;
    ASSERT_EQ(level.load_bytes("three", bytes.data(), bytes.size()), 1) << level.error();
    ASSERT_EQ(level.size, 4);
  }
  Level level;
};

TEST_F(LevelObjectsTest, ARestartBringsBackEveryObjectButThoseDeletedForGood) {
  LoadLevel();
  CTheGame::SaveLevelObjects(level);
  ASSERT_EQ(CTheGame::tabLevelObjects.GetSize(), 4u);
  EXPECT_EQ(CTheGame::tabLevelObjects[0].x, 100);  // element k holds object k + 1
  EXPECT_EQ(CTheGame::tabLevelObjects[2].x, 300);

  CTheGame::DeleteMeForever(1);
  EXPECT_FALSE(CTheGame::tabLevelObjects[0].is_active());
  EXPECT_TRUE(level[1].is_active());  // only the copy changes

  level[2].x = 777;  // the object moved while the level ran
  level[3].type &= static_cast<std::uint16_t>(~Lobject::type_active);  // and one was taken
  EXPECT_EQ(CTheGame::RestoreLevelObjects(level), 1);
  EXPECT_FALSE(level[1].is_active());
  EXPECT_EQ(level[2].x, 200);
  EXPECT_TRUE(level[3].is_active());
}

TEST_F(LevelObjectsTest, NumbersOutsideTheTableAreRefusedAndChangeNothing) {
  LoadLevel();
  CTheGame::SaveLevelObjects(level);
  for (int n : {0, -1, 4, 70000}) CTheGame::DeleteMeForever(n);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(CTheGame::tabLevelObjects[k].is_active()) << k;
  EXPECT_TRUE(shelltest::LogContains("Mam usunac element  4 !!!! - Operacja nie dozwolona!!!"));
  CTheGame::DeleteMeForever(3);
  EXPECT_FALSE(CTheGame::tabLevelObjects[2].is_active());

  CTheGame::FreeLevelObjects();
  CTheGame::DeleteMeForever(1);  // no table at all
  EXPECT_EQ(CTheGame::tabLevelObjects.GetSize(), 0u);
}

TEST_F(LevelObjectsTest, ATableOfAnotherLevelIsNotCopiedBack) {
  LoadLevel();
  EXPECT_EQ(CTheGame::RestoreLevelObjects(level), 0);  // nothing saved
  level[1].x = 5;
  CTheGame::tabLevelObjects.Construct(2);
  CTheGame::tabLevelObjects.FillByte(0);
  EXPECT_EQ(CTheGame::RestoreLevelObjects(level), 0);
  EXPECT_EQ(level[1].x, 5);
}

}  // namespace
