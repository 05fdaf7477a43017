// The data folder of the build: the generated files packed into "zembra.vol", the
// secrets table into "sec.vol", and nothing of them left loose beside the volumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "tools_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string DataFile(const std::string& name) { return std::string(ZEMBRA_DATA_DIR) + "/" + name; }

// The aliases that "zvol list" shows.
std::set<std::string> ListAliases(const std::string& volume) {
  // A failing tool is recorded without stopping the test; whatever output it gave is still parsed.
  const testing_support::RunResult r = ttest::RunTool("zvol", {"list", volume});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::set<std::string> aliases;
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string size, kind, date, time, alias;
    // Lines with fewer than four fields are skipped. The alias is read as the rest of the line,
    // not as a fifth field, so a name with spaces stays whole.
    if (fields >> size >> kind >> date >> time) {
      std::getline(fields >> std::ws, alias);
      aliases.insert(alias);
    }
  }
  return aliases;
}

std::set<std::string> FileNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Compares the volume's aliases with a set of names built from the sources, then checks that none
// of them also lies in the data folder.
TEST(PackedData, ZembraVolHoldsEveryGeneratedFile) {
  const std::string volume = DataFile("zembra.vol");
  const testing_support::RunResult verify = ttest::RunTool("zvol", {"verify", volume});
  ASSERT_EQ(verify.exitCode, 0) << verify.output;

  const std::set<std::string> aliases = ListAliases(volume);
  // The same tools on the same sources make the same files.
  const ttest::Generated& data = ttest::SampleData();
  // Being a set, it counts a name found in two folders once, as the alias set does.
  std::set<std::string> expected;
  for (const std::string& folder : {data.sprites, data.sounds, data.levels})
    for (const std::string& name : FileNames(folder)) expected.insert(name);
  for (const std::string& name : FileNames(ttest::SourcePath("data/ini"))) expected.insert(name);
  expected.insert("Banners");
  expected.insert("LettersCode");
  // Guards the expected set itself: if a generated folder came out empty, the comparison below
  // would have too little to look for.
  for (const char* sample : {"Kezo.ini", "sprBiegR.spr", "LA01.lvl", "MAPMAIN.lvl", "KezoJump1.wav"})
    EXPECT_TRUE(expected.count(sample)) << sample;
  for (const std::string& name : expected) EXPECT_TRUE(aliases.count(name)) << name << " is not packed";
  // Each expected name was looked up above, so equal sizes also rule out an extra alias in the
  // volume.
  EXPECT_EQ(aliases.size(), expected.size());
  EXPECT_FALSE(aliases.count("launch.ini"));

  // The game finds them only through the volume.
  for (const std::string& name : FileNames(ZEMBRA_DATA_DIR))
    EXPECT_FALSE(aliases.count(name)) << name << " lies loose beside the volume";
  EXPECT_TRUE(fs::is_regular_file(DataFile("launch.ini")));
}

TEST(PackedData, SecVolHoldsTheSecretsTable) {
  // The volume holds a single entry whose alias is the volume's own file name, which is why the
  // unpacked table is read as "sec.vol" below.
  EXPECT_EQ(ListAliases(DataFile("sec.vol")), std::set<std::string>{"sec.vol"});
  testing_support::TempDir dir;
  const testing_support::RunResult unpack = ttest::RunTool("zvol", {"unpack", DataFile("sec.vol"), dir.Path()});
  ASSERT_EQ(unpack.exitCode, 0) << unpack.output;
  // Builds the table afresh from the map source and the sample levels, to compare it byte for byte
  // with the packed one.
  const testing_support::RunResult table =
      ttest::RunTool("zlevc", {"--secrets", "-o", dir.File("expected"), "--map", ttest::SourcePath("data/ini/Mapa.ini"),
                               "--levels", ttest::SampleData().levels});
  ASSERT_EQ(table.exitCode, 0) << table.output;
  const std::string bytes = testing_support::ReadFile(dir.File("sec.vol"));
  EXPECT_EQ(bytes, testing_support::ReadFile(dir.File("expected")));
  // ReadFile gives an empty string for a file it cannot open, so two missing files would pass the
  // comparison above; this check catches that.
  EXPECT_FALSE(bytes.empty());
}

}  // namespace
