// Whole files mapped behind engine handles: read, create and modify modes, the
// final length on close, and the failures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "../../core/unattended_boxes.h"
#include "korvel_File.h"
#include "korvel_Memory.h"
#include "test_support.h"

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The disk name is "Data.bin", but it is opened with a backslash and in another case, so a pass
// also shows that the lookup turns Windows separators around and ignores case.
TEST(FileMap, ReadModeShowsTheWholeFile) {
  TempDir dir;
  WriteFile(dir.File("Data.bin"), "mapped bytes");
  // Read mode has to behave the same with the random-access flag added to it.
  for (int mode : {qelFileMapRead, qelFileMapRead | qelFileMapRandom}) {
    qelHANDLE h = qelFileMapOpen((dir.Path() + "\\data.BIN").c_str(), mode, 0);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(qelFileMapSize(h), 12u);
    EXPECT_EQ(std::string(static_cast<const char*>(qelFileMapPtr(h)), 12), "mapped bytes");
    // 0xFFFFFFFF as the final length means "leave the length alone": the file still holds its 12
    // bytes afterwards. The handle is dead once closed.
    qelFileMapClose(h, 0xFFFFFFFF);
    EXPECT_EQ(qelHndIsValid(h), 0u);
  }
  EXPECT_EQ(ReadFile(dir.File("Data.bin")), "mapped bytes");
}

TEST(FileMap, CreateWritesThroughTheViewAndCloseSetsTheLength) {
  TempDir dir;
  const std::string path = dir.File("out.bin");
  WriteFile(path, std::string(9000, 'x'));  // emptied by the create mode
  qelHANDLE h = qelFileMapOpen(path.c_str(), qelFileMapCreate, 4096);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(qelFileMapSize(h), 4096u);
  auto* view = static_cast<unsigned char*>(qelFileMapPtr(h));
  EXPECT_EQ(view[0], 0);
  EXPECT_EQ(view[4095], 0);
  // The values wrap at 256, but the close below cuts the file to 100 bytes, so in what remains
  // each byte equals its index.
  for (int i = 0; i < 4096; ++i) view[i] = static_cast<unsigned char>(i);
  qelFileMapClose(h, 100);
  std::string content = ReadFile(path);
  ASSERT_EQ(content.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(static_cast<unsigned char>(content[i]), i);
}

TEST(FileMap, ModifyKeepsOrRecreatesTheFile) {
  TempDir dir;
  const std::string path = dir.File("m.bin");
  WriteFile(path, "abcdef");
  qelHANDLE h = qelFileMapOpen(path.c_str(), qelFileMapModify, 0);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(qelFileMapSize(h), 6u);
  std::memcpy(qelFileMapPtr(h), "XY", 2);
  qelFileMapClose(h, 0xFFFFFFFF);
  EXPECT_EQ(ReadFile(path), "XYcdef");

  // A size other than 0 makes modify mode start the file over: "XYcdef" is dropped and the view is
  // three zero bytes. With size 0, as above, the old content and its length of 6 stay.
  h = qelFileMapOpen(path.c_str(), qelFileMapModify, 3);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(std::string(static_cast<const char*>(qelFileMapPtr(h)), 3), std::string(3, '\0'));
  std::memcpy(qelFileMapPtr(h), "new", 3);
  qelFileMapClose(h, 0xFFFFFFFF);
  EXPECT_EQ(ReadFile(path), "new");
}

TEST(FileMap, FailuresGiveNoHandle) {
  TempDir dir;
  WriteFile(dir.File("empty.bin"), "");
  std::filesystem::create_directory(dir.File("folder"));
  EXPECT_EQ(qelFileMapOpen(dir.File("missing.bin").c_str(), qelFileMapRead, 0), 0u);
  EXPECT_EQ(qelFileMapOpen(dir.File("missing.bin").c_str(), qelFileMapModify, 0), 0u);
  // Modify mode must not leave a new empty file behind when it fails on a missing one.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.bin")));
  EXPECT_EQ(qelFileMapOpen(dir.File("empty.bin").c_str(), qelFileMapRead, 0), 0u);
  EXPECT_EQ(qelFileMapOpen(dir.File("folder").c_str(), qelFileMapRead, 0), 0u);
  // Create mode makes the file but not the folder it should lie in.
  EXPECT_EQ(qelFileMapOpen(dir.File("nofolder/x.bin").c_str(), qelFileMapCreate, 16), 0u);
}

TEST(FileMap, WrongArgumentsAreChecks) {
  TempDir dir;
  WriteFile(dir.File("f.bin"), "1234");
  // A live handle of another type (42), to show that the map functions test the type and not just
  // whether the handle exists.
  qelHANDLE other = qelHndCreate(42, nullptr);
  qelHANDLE read = 0;
  auto checks = unattended::FailedChecks([&] {
    EXPECT_EQ(qelFileMapOpen(dir.File("f.bin").c_str(), 0, 0), 0u);
    EXPECT_EQ(qelFileMapOpen(dir.File("n.bin").c_str(), qelFileMapCreate, 0), 0u);
    read = qelFileMapOpen(dir.File("f.bin").c_str(), qelFileMapRead, 77);  // the size is ignored
    EXPECT_EQ(qelFileMapSize(other), 0u);
    EXPECT_EQ(qelFileMapPtr(other), nullptr);
  });
  // In call order: mode 0, create without a size, read with a size, then the size and the pointer
  // of the foreign handle. The third is a complaint only, since that open still returns a handle
  // with the real size of 4.
  EXPECT_EQ(checks, (std::vector<std::string>{"qelFailAlways", "dwSize != 0", "dwSize == 0",
                                              "qelHndIsValid (hFile)", "qelHndIsValid (hFile)"}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("n.bin")));
  ASSERT_NE(read, 0u);
  EXPECT_EQ(qelFileMapSize(read), 4u);
  qelFileMapClose(read, 0xFFFFFFFF);
  qelHndRelease(other, 0);
}

}  // namespace
