// Single packed files: a file packed and unpacked comes back with its bytes, time
// and attributes; existing destinations are kept when they must be, and failures
// leave nothing behind.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "volmaker_fixture.h"

using namespace volmaker_test;
using testing_support::ReadFile;
using testing_support::WriteFile;
using Entry = qelCVolume::CVolEntry;

namespace {

// Packs files into single-item volumes and unpacks them again through the library's two free
// functions, then checks bytes, write time, the read-only bit and the return value. Disk files
// carry all state from one step to the next, so each later call depends on what the earlier ones
// left in the temporary folder. The last argument of both functions decides about an existing
// destination: 1 keeps it and makes the call return 0, 0 lets it be replaced. The base fixture
// keeps the engine running, which the builder used to look inside the volumes needs.
class PackedFile : public EngineTest {};

TEST_F(PackedFile, RoundTripRestoresBytesTimeAndAttributes) {
  struct Case {
    const char* name;
    std::string bytes;
    bool readOnly;
  };
  std::string text;
  // Three thousand similar lines compress well, while the generated noise does not, so the cases
  // cover both ways of storing an item, and the empty file covers an item without bytes.
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\n";
  const Case cases[] = {{"text.txt", text, false}, {"noise.bin", Bytes(5000, 4), true}, {"empty", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = dir.File(c.name);
    // Neither "packed" nor "restored/sub" is made by the test, so both calls must make the missing
    // folders of their destination.
    const std::string packed = dir.File(std::string("packed/") + c.name + ".pf");
    const std::string restored = dir.File(std::string("restored/sub/") + c.name);
    MakeFile(source, c.bytes, 1111111111, c.readOnly);
    ASSERT_EQ(qelPackFile(source.c_str(), packed.c_str(), 1), 1);

    // One item under the fixed alias, its source name the path packed.
    qelCVolMaker reader;
    reader.Open(packed.c_str(), qelVolModeRead, qelVolPackDefault);
    ASSERT_TRUE(reader.IsOpen());
    // The entry count is asserted before entry 0 is read, since the name checks below mean nothing
    // without that entry.
    ASSERT_EQ(reader.GetVolume()->GetEntryCount(), 1u);
    Entry entry;
    reader.GetVolume()->GetEntry(0, entry);
    EXPECT_STREQ(reader.GetVolume()->GetEntryAlias(entry), "$qel20PF$");
    EXPECT_EQ(reader.GetVolume()->GetEntrySrcName(entry), source);
    reader.Close();

    // The third argument is 1 here too, which succeeds because the restored path does not exist
    // yet.
    ASSERT_EQ(qelUnpackFile(packed.c_str(), restored.c_str(), 1), 1);
    EXPECT_EQ(ReadFile(restored), c.bytes);
    EXPECT_EQ(WriteSeconds(restored), 1111111111);
    // The flag is compared for each case, so a restore that marks every file read-only fails just
    // like one that drops the flag from noise.bin.
    EXPECT_EQ(ReadOnly(restored), c.readOnly);
  }
}

TEST_F(PackedFile, ExistingDestinationsAreKeptWhenTheyMustBe) {
  MakeFile(dir.File("src.txt"), "source bytes", 1000000000);
  WriteFile(dir.File("dest.pf"), "someone else's");
  // With 1 the existing dest.pf makes the call return 0, and its old text must survive.
  EXPECT_EQ(qelPackFile(dir.File("src.txt").c_str(), dir.File("dest.pf").c_str(), 1), 0);
  EXPECT_EQ(ReadFile(dir.File("dest.pf")), "someone else's");
  // A missing source is found before the destination is touched.
  EXPECT_EQ(qelPackFile(dir.File("missing").c_str(), dir.File("dest.pf").c_str(), 0), 0);
  EXPECT_EQ(ReadFile(dir.File("dest.pf")), "someone else's");
  EXPECT_EQ(qelPackFile(dir.File("missing").c_str(), dir.File("new.pf").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("new.pf")));
  // Onto itself, or from a folder: refused, the file intact.
  EXPECT_EQ(qelPackFile(dir.File("src.txt").c_str(), dir.File("src.txt").c_str(), 0), 0);
  EXPECT_EQ(ReadFile(dir.File("src.txt")), "source bytes");
  // The temporary folder itself is the source here. The refusal must come without a folder.pf left
  // behind.
  EXPECT_EQ(qelPackFile(dir.Path().c_str(), dir.File("folder.pf").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("folder.pf")));

  // The same destination that was refused above is replaced now that the flag is 0. The unpack
  // checks below need this volume, hence the assertion.
  ASSERT_EQ(qelPackFile(dir.File("src.txt").c_str(), dir.File("dest.pf").c_str(), 0), 1);
  WriteFile(dir.File("out.txt"), "already here");
  EXPECT_EQ(qelUnpackFile(dir.File("dest.pf").c_str(), dir.File("out.txt").c_str(), 1), 0);
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "already here");
  EXPECT_EQ(qelUnpackFile(dir.File("dest.pf").c_str(), dir.File("out.txt").c_str(), 0), 1);
  EXPECT_EQ(ReadFile(dir.File("out.txt")), "source bytes");
  // Source and destination are one file. Replacing it would destroy the volume being read, so the
  // check after it asks whether the file is still a readable volume.
  EXPECT_EQ(qelUnpackFile(dir.File("dest.pf").c_str(), dir.File("dest.pf").c_str(), 0), 0);
  EXPECT_TRUE(qelCVolume::IsReadable(dir.File("dest.pf").c_str()));

  // Bad names are refused.
  EXPECT_EQ(qelPackFile("", dir.File("x.pf").c_str(), 0), 0);
  EXPECT_EQ(qelUnpackFile(dir.File("dest.pf").c_str(), nullptr, 0), 0);
}

TEST_F(PackedFile, UnpackFailuresLeaveNoDestination) {
  // Not a volume, a volume without the packed item, a damaged item.
  WriteFile(dir.File("plain.txt"), "just text");
  EXPECT_EQ(qelUnpackFile(dir.File("plain.txt").c_str(), dir.File("a.out").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("a.out")));

  WriteFile(dir.File("item.txt"), "item");
  {
    // The builder is not closed by a call; it is destroyed at the end of this block, before the
    // unpack below reads other.vol.
    qelCVolMaker maker;
    maker.Open(dir.File("other.vol").c_str(), qelVolModeWrite, qelVolPackDefault);
    // The item goes in as "item.txt" and not under the fixed alias "$qel20PF$", so the volume has
    // nothing that qelUnpackFile looks for.
    maker.Pack("item.txt", dir.File("item.txt").c_str(), nullptr, 0, qelVolPackPreserve);
  }
  EXPECT_EQ(qelUnpackFile(dir.File("other.vol").c_str(), dir.File("b.out").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("b.out")));

  std::string text;
  // Just seven different lines repeat, so the item is stored compressed and the damage below hits
  // a compressed stream.
  for (int i = 0; i < 5000; ++i) text += "compressible " + std::to_string(i % 7) + "\n";
  WriteFile(dir.File("big.txt"), text);
  ASSERT_EQ(qelPackFile(dir.File("big.txt").c_str(), dir.File("big.pf").c_str(), 0), 1);
  std::string packed = ReadFile(dir.File("big.pf"));
  // The chunk header takes 12 bytes, so index 52 is 40 bytes into the packed data. XOR with a
  // nonzero value is sure to change the byte, while the directory and trailer at the end stay as
  // they were.
  packed[12 + 40] ^= 0x5A;  // inside the item's compressed bytes
  WriteFile(dir.File("big.pf"), packed);
  // The volume still opens, so the failure shows up while the item is being unpacked, and even
  // then no partial c.out may remain.
  EXPECT_EQ(qelUnpackFile(dir.File("big.pf").c_str(), dir.File("c.out").c_str(), 0), 0);
  EXPECT_FALSE(Exists(dir.File("c.out")));
}

}  // namespace
