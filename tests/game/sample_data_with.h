// The build's sample data, and the same data with items of a test's own mounted over it:
// for the tests that play the game on damaged copies of its files. The including test
// program defines ZEMBRA_DATA_DIR (the build's data folder).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "test_support.h"

namespace sample_data {

// A file the sample data's build staged (the items of zembra.vol).
inline std::string Staged(const std::string& name) {
  return testing_support::ReadFile(std::string(ZEMBRA_DATA_DIR) + "/../gen/zembra/" + name);
}

// The build's data folder with one more volume, "zz.v01", mounted after the ".vol" files, of
// the given items (name -> bytes), which replace the sample data's items of their names
// (also when damaged: its trailer is the later one).
class DataWith {
 public:
  explicit DataWith(const std::map<std::string, std::string>& items) {
    for (const char* name : {"zembra.vol", "sec.vol", "launch.ini"})
      std::filesystem::create_symlink(std::string(ZEMBRA_DATA_DIR) + "/" + name, m_folder.File(name));
    std::filesystem::create_directory(m_items.Path());
    for (const auto& [name, bytes] : items) testing_support::WriteFile(m_items.File(name), bytes);
    const auto packed = testing_support::RunProgram("zvol", {"pack", m_folder.File("zz.v01"), m_items.Path()}, {});
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
  }
  const std::string& Folder() const { return m_folder.Path(); }
  // "zz.v01" with the byte at `at` flipped: with one item, its chunk starts the volume.
  std::string Damage(std::size_t at) const {
    const std::string volume = m_folder.File("zz.v01");
    std::string bytes = testing_support::ReadFile(volume);
    EXPECT_LT(at, bytes.size());
    if (at < bytes.size()) bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    testing_support::WriteFile(volume, bytes);
    return volume;
  }

 private:
  testing_support::TempDir m_folder;
  testing_support::TempDir m_items;
};

}  // namespace sample_data
