// Demo files: the level's name and one input word per recorded step, in the private
// temporary folder, else in the working folder.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "base/globals.h"
#include "platform/files.h"
#include "shell/demo_record.h"
#include "shell/kezo_app.h"
#include "shell_test_support.h"
#include "test_support.h"

namespace {

using shelltest::LogContains;
using shelltest::ShellTest;

// The demo buffers belong to the application object: one is made for each test, not started.
class DemoTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    app.reset(qelNEW CKezoApp);
    app->InitDemo();
    g_fDemoRecord = 0;
  }
  void TearDown() override {
    app.reset();
    g_fDemoRecord = 0;
    ShellTest::TearDown();
  }
  // Records the words as the game step does, one per tick.
  void Record(std::initializer_list<int> words) {
    for (int w : words) {
      g_nInputWord = w;
      app->RecordDemoStep();
      ++g_nTickCount;
    }
  }
  std::unique_ptr<CKezoApp> app;
  testing_support::TempDir dir;
};

std::uint32_t Word(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

TEST_F(DemoTest, AFileHoldsTheLevelNameAndTheStepsOfTheLevel) {
  g_fDemoRecord = 1;
  app->m_nDemoNumber = 2;
  Record({0x11, 0x2200, 0x330000});
  app->SaveDemoAtLevelEnd("LA01");
  EXPECT_EQ(g_fDemoRecord, 0);
  EXPECT_EQ(g_nTickCount, 0);
  const std::string bytes = testing_support::ReadFile(plat::TempFolder() + "demo2.dm");
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\x04\x00LA01", 6));
  EXPECT_EQ(Word(bytes, 6), 3u);
  EXPECT_EQ(Word(bytes, 10), 0x11u);
  EXPECT_EQ(Word(bytes, 14), 0x2200u);
  EXPECT_EQ(Word(bytes, 18), 0x330000u);

  // Not recording: leaving a level writes nothing.
  std::filesystem::remove(plat::TempFolder() + "demo2.dm");
  g_nTickCount = 5;
  app->SaveDemoAtLevelEnd("LA01");
  EXPECT_FALSE(std::filesystem::exists(plat::TempFolder() + "demo2.dm"));
  EXPECT_EQ(g_nTickCount, 5);
}

TEST_F(DemoTest, WithoutAWritableTemporaryFolderTheWorkingFolderTakesIt) {
  const std::string old = plat::CurrentFolder();
  ASSERT_TRUE(plat::ChangeFolder(dir.Path()));
  app->SetDemoLength(3, 0);
  const std::string path = app->WriteDemo(3, "PL01", dir.File("missing/folder"));
  plat::ChangeFolder(old);
  EXPECT_EQ(path, "demo3.dm");
  EXPECT_EQ(testing_support::ReadFile(dir.File("demo3.dm")), std::string("\x04\x00PL01\x00\x00\x00\x00", 10));
}

TEST_F(DemoTest, ALengthBeyondTheBufferWritesOnlyTheBuffer) {
  g_fDemoRecord = 1;
  g_nTickCount = kDemoWords;
  Record({7});  // past the buffer's end: dropped
  app->SetDemoLength(1, kDemoWords + 500);
  const std::string path = app->WriteDemo(1, "LA", dir.Path());
  ASSERT_EQ(path, dir.File("demo1.dm"));
  const std::string bytes = testing_support::ReadFile(path);
  ASSERT_EQ(bytes.size(), 2u + 2u + 4u + 4u * kDemoWords);
  EXPECT_EQ(Word(bytes, 4), static_cast<std::uint32_t>(kDemoWords));
  EXPECT_TRUE(LogContains("the buffer holds 16000"));
  EXPECT_EQ(app->WriteDemo(11, "LA", dir.Path()), "");  // no such demo number
}

}  // namespace
