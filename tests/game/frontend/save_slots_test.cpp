// The three save slots: fresh working parts on a first start, the used/empty scan,
// packing and extracting, and the slot files surviving failed and interrupted packs
// and damaged files.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <string>

#include "frontend/save_folder.h"
#include "frontend/save_slot_parts.h"
#include "frontend/save_slots.h"
#include "frontend_test_support.h"
#include "korvel_Tools.h"
#include "korvel_VolFile.h"
#include "korvel_VolMaker.h"
#include "platform/files.h"
#include "test_support.h"

namespace {

using frontend::SaveSlots;
using frontend::SlotPart;
using frontend::SlotPartPath;
using testing_support::ReadFile;
using testing_support::WriteFile;

// A base part holds this number high byte first: 0x12, 0x34, 0x56, 0x01, right after its first two
// bytes.
constexpr std::uint32_t kHero = 0x12345601;

// Takes ints so that values above 127 can be listed without a narrowing error; each is cut to one
// byte.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// A base part with one main-map record whose two-byte values run past 255, and the
// entrance "none" number -100 as it is written.
std::string PlayedBase(int progress) {
  // The progress comes first, where Progress() is expected to find it, and kHero's four bytes
  // follow the second byte.
  std::string base = Bytes({progress, 3, 0x12, 0x34, 0x56, 0x01, 0x7D, 5, 7});
  // Two-byte values are written high byte first: 0xFF9C is -100, 0x012C is 300 and 0x00C8 is 200.
  base += Bytes({1, 0xFF, 0x9C, 0x01, 0x2C, 0x00, 0xC8, 0});  // visible, -100, x 300, y 200
  for (int i = 1; i < 100; ++i) base += '\x7F';
  base += Bytes({0x04, 0x00, 0x01, 0x10});  // walker 1024, 272
  return base;
}

// A fixed generator: the same seed gives the same bytes on each run, and unsigned arithmetic wraps
// without harm. Bytes this irregular hardly compress, so a packed file grows by about n.
std::string Random(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  return s;
}

// Keeps the slot files in one temporary folder and the working parts in another, so a test can
// damage or compare either side alone.
class SaveSlotsTest : public ::testing::Test {
 protected:
  // Mounted volumes are known to the whole process, so one left by SavePack(1) would still answer
  // in the next test. TearDown runs before the folders are destroyed, while the slot files still
  // exist.
  void TearDown() override {
    for (int slot = 1; slot <= 3; ++slot) qelCVolFile::Dismount(SlotFile(slot).c_str());
  }
  std::string SlotFile(int slot) const { return frontend::SlotFilePath(save.Path(), slot); }
  std::string Part(int slot, SlotPart part) const {
    return SlotPartPath(work.File(frontend::SlotPartName(slot, SlotPart::Base)), part);
  }
  // Overwrites the working parts behind the SaveSlots object's back, as a played game would. The
  // slot number is the seed of the extra bytes, so two slots with extras differ.
  void WritePlayed(int slot, int progress, std::size_t extra = 0) {
    WriteFile(Part(slot, SlotPart::Base), PlayedBase(progress) + Random(extra, slot));
    WriteFile(Part(slot, SlotPart::Deleted), Bytes({3, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0, 0}) + std::string(12, '\0'));
    std::string secrets(200, '\0');
    secrets[10] = 2, secrets[11] = 4;
    WriteFile(Part(slot, SlotPart::State), secrets);
  }
  // The bar after each part marks where it ends: "ab" and "c" join to another string than "a" and
  // "bc", so bytes that slip from one part into the next are noticed.
  std::string AllParts(int slot) const {
    std::string all;
    for (SlotPart part : frontend::kSlotParts) all += ReadFile(Part(slot, part)) + "|";
    return all;
  }

  testing_support::TempDir save;
  testing_support::TempDir work;
};

TEST_F(SaveSlotsTest, FirstStartGivesNineFreshPartsThatCountAsEmptyForNewGamesOnly) {
  SaveSlots slots(save.Path(), kHero, work.Path());
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(ReadFile(Part(slot, SlotPart::Base)), Bytes({0, 0, 0x12, 0x34, 0x56, 0x01}));
    EXPECT_EQ(ReadFile(Part(slot, SlotPart::Deleted)), std::string(12, '\0'));
    EXPECT_EQ(ReadFile(Part(slot, SlotPart::State)), std::string(200, '\0'));
    EXPECT_FALSE(slots.IsUnreadable(slot));
  }
  // The argument decides what counts as empty. A fresh base part is 2 + 4 = 6 bytes long: it is
  // unused when scanned with 6 and used when scanned with 0.
  slots.ScanSlots(6);
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(slots.IsUsed(slot), 0) << slot;
  slots.ScanSlots(0);
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(slots.IsUsed(slot), 1) << slot;
    EXPECT_EQ(slots.Progress(slot), 0) << slot;
  }
}

TEST_F(SaveSlotsTest, WorkingPartsLiveInThePrivateTemporaryFolder) {
  // Without a third argument the parts go to the program's temporary folder, and Close must remove
  // them from there.
  SaveSlots slots(save.Path(), kHero);
  const std::string base = slots.WorkingBasePath(1);
  EXPECT_EQ(base, plat::TempFolder() + "~DF12121.TMP_");
  EXPECT_TRUE(plat::FileExists(SlotPartPath(base, SlotPart::State)));
  ASSERT_TRUE(slots.Close());
  EXPECT_FALSE(plat::FileExists(base));
}

TEST_F(SaveSlotsTest, ScanTellsUsedSlotsAndTheirProgressFromEmptyOnes) {
  SaveSlots slots(save.Path(), kHero, work.Path());
  WritePlayed(2, 42);
  WriteFile(Part(3, SlotPart::Base), "");
  slots.ScanSlots(6);
  EXPECT_EQ(slots.IsUsed(1), 0);
  EXPECT_EQ(slots.IsUsed(2), 1);
  EXPECT_EQ(slots.Progress(2), 42);
  slots.ScanSlots(0);
  EXPECT_EQ(slots.IsUsed(1), 1);
  EXPECT_EQ(slots.IsUsed(3), 0);  // an empty part is no game at all
  EXPECT_EQ(slots.Progress(3), 0);
}

TEST_F(SaveSlotsTest, PackThenExtractGivesTheSamePartsByteForByte) {
  // Four entries, so that the slot number 1 to 3 is the index; entry 0 stays unused.
  std::string before[4];
  {
    SaveSlots slots(save.Path(), kHero, work.Path());
    WritePlayed(1, 7, 5000);
    WritePlayed(3, 200);
    for (int slot = 1; slot <= 3; ++slot) before[slot] = AllParts(slot);
    ASSERT_TRUE(slots.Close());
    EXPECT_FALSE(plat::FileExists(Part(1, SlotPart::Base)));  // the working parts are gone
  }
  // Each slot file is a volume of exactly the three parts.
  qelCVolMaker reader;
  reader.Open(SlotFile(3).c_str(), qelVolModeRead, qelVolPackDefault);
  ASSERT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.GetVolume()->GetEntryCount(), 3u);
  for (SlotPart part : frontend::kSlotParts) EXPECT_TRUE(reader.Find(frontend::SlotPartName(3, part).c_str()));
  reader.Close();

  // The hero number is 0 here on purpose: a part made afresh instead of extracted would hold four
  // zero bytes and differ from the saved one, even in the unplayed slot 2.
  SaveSlots again(save.Path(), 0, work.Path());
  for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(AllParts(slot), before[slot]) << slot;
  again.ScanSlots(6);
  EXPECT_EQ(again.IsUsed(1), 1);
  EXPECT_EQ(again.Progress(3), 200);
  EXPECT_EQ(again.IsUsed(2), 0);
}

TEST_F(SaveSlotsTest, RemountingPackLeavesThePartsReadableThroughTheVolumes) {
  SaveSlots slots(save.Path(), kHero, work.Path());
  WritePlayed(2, 9);
  const std::string alias = frontend::SlotPartName(2, SlotPart::Base);
  // With 1 the pack leaves the volumes mounted, so the part's name is found in the volume
  // directory; with 0 it does not.
  ASSERT_TRUE(slots.SavePack(1));
  EXPECT_EQ(qelCVolFile::GetDirEntry(alias.c_str()).m_lpszAlias != nullptr, true);
  ASSERT_TRUE(slots.SavePack(0));
  EXPECT_EQ(qelCVolFile::GetDirEntry(alias.c_str()).m_lpszAlias, nullptr);
}

TEST_F(SaveSlotsTest, NewGameInASlotStartsItsPartsAfresh) {
  SaveSlots slots(save.Path(), kHero, work.Path());
  WritePlayed(1, 30);
  // The slot is chosen by the path of its base part. A hero number other than kHero shows that the
  // new bytes come from this call, not from the constructor.
  ASSERT_TRUE(slots.StartNewGame(slots.WorkingBasePath(1), 0xAABBCCDD));
  EXPECT_EQ(ReadFile(Part(1, SlotPart::Base)), Bytes({0, 0, 0xAA, 0xBB, 0xCC, 0xDD}));
  EXPECT_EQ(ReadFile(Part(1, SlotPart::Deleted)), std::string(12, '\0'));
}

// Slot files that are no slots: each is kept as it is and never written over.
TEST_F(SaveSlotsTest, AnUnreadableSlotFileIsKeptUntilANewGameStartsInIt) {
  // This file opens as a proper volume but holds one of the three parts, so being a volume is not
  // enough for a slot to be readable.
  std::string volumeMissingAPart;
  {
    qelCVolMaker maker;
    const std::string path = save.File("partial.vol");
    maker.Open(path.c_str(), qelVolModeWrite, qelVolPackDefault);
    WriteFile(work.File("part"), PlayedBase(5));
    maker.Pack(frontend::SlotPartName(2, SlotPart::Base).c_str(), work.File("part").c_str(), nullptr, 0, -1);
    maker.Close();
    volumeMissingAPart = ReadFile(path);
  }
  // The order matters: the volume with a missing part comes last and is still slot 2's file after
  // the loop, where the .bak check expects it.
  for (const std::string& damaged : {std::string("not a volume at all"), volumeMissingAPart}) {
    WriteFile(SlotFile(2), damaged);
    // Made before the slots, because their constructor reads the files and reports the bad one.
    frontend_test::LogWatch log;
    SaveSlots slots(save.Path(), kHero, work.Path());
    EXPECT_TRUE(slots.IsUnreadable(2));
    EXPECT_TRUE(log.Has("game2.sav cannot be read"));
    EXPECT_EQ(ReadFile(Part(2, SlotPart::Base)), Bytes({0, 0, 0x12, 0x34, 0x56, 0x01}));
    WritePlayed(2, 11);
    EXPECT_TRUE(slots.SavePack(1));  // the other slots are saved
    EXPECT_EQ(ReadFile(SlotFile(2)), damaged);
    EXPECT_TRUE(plat::FileExists(SlotFile(1)));
    EXPECT_TRUE(slots.Close());
    EXPECT_EQ(ReadFile(SlotFile(2)), damaged);
  }
  SaveSlots slots(save.Path(), kHero, work.Path());
  // Starting a new game moves the damaged file to .bak and clears the unreadable mark; only after
  // that may a pack write slot 2 again.
  ASSERT_TRUE(slots.StartNewGame(slots.WorkingBasePath(2), kHero));
  EXPECT_EQ(ReadFile(SlotFile(2) + ".bak"), volumeMissingAPart);
  EXPECT_FALSE(slots.IsUnreadable(2));
  WritePlayed(2, 12);
  const std::string played = AllParts(2);
  ASSERT_TRUE(slots.Close());
  SaveSlots again(save.Path(), kHero, work.Path());
  EXPECT_FALSE(again.IsUnreadable(2));
  EXPECT_EQ(AllParts(2), played);
}

// Writes beyond `limit` bytes of any file fail (the process is not signalled), as
// on a full disk, until the guard goes.
class FileSizeLimit {
 public:
  // Lowers only the soft limit, which a process may raise again up to the hard one. With SIGXFSZ
  // ignored, a write past the limit returns an error instead of ending the test program.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = m_old;
    lower.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  // The limit goes back first; with the old handler restored before it, a write in between could
  // still kill the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST_F(SaveSlotsTest, APackThatCannotWriteOrStopsMidwayKeepsTheOldSlotsAndTheWorkingParts) {
  SaveSlots slots(save.Path(), kHero, work.Path());
  WritePlayed(1, 3);
  ASSERT_TRUE(slots.SavePack(0));
  const std::string old = ReadFile(SlotFile(1));
  WritePlayed(1, 4, 20000);  // incompressible: the new slot file is larger than the limit
  // A limit of 0 fails at the first byte; the old size plus 2000 lets writing begin and stops it
  // midway, as the 20000 random bytes cannot fit.
  for (rlim_t limit : {rlim_t{0}, rlim_t{old.size() + 2000}}) {
    bool packed = true;
    {
      // The guard covers the pack alone and is gone before the checks.
      FileSizeLimit guard(limit);
      packed = slots.SavePack(1);
    }
    EXPECT_FALSE(packed) << limit;
    EXPECT_EQ(ReadFile(SlotFile(1)), old) << limit;
    EXPECT_FALSE(plat::FileExists(frontend::SlotBuildPath(SlotFile(1)))) << limit;
  }
  // The destructor's pack fails too: the working parts stay for the player.
  {
    FileSizeLimit guard(0);
    EXPECT_FALSE(slots.Close());
  }
  EXPECT_EQ(ReadFile(SlotFile(1)), old);
  EXPECT_TRUE(plat::FileExists(Part(1, SlotPart::Base)));
  // The size proves that the unsaved newer game was kept, not the one packed earlier.
  EXPECT_EQ(ReadFile(Part(1, SlotPart::Base)).size(), PlayedBase(4).size() + 20000);
}

TEST_F(SaveSlotsTest, AProcessKilledInTheMiddleOfAPackLeavesTheOldSlotIntact) {
  std::string before;
  {
    SaveSlots slots(save.Path(), kHero, work.Path());
    WritePlayed(1, 3);
    ASSERT_TRUE(slots.Close());
    before = ReadFile(SlotFile(1));
  }
  // The helper logs into a folder of its own, so that the cap first stops the slot file.
  testing_support::TempDir helperTemp;
  // The helper's base part has 40000 random bytes, so its slot file must cross the limit of 20000.
  // It leaves SIGXFSZ at its default action, which ends it on the spot with no cleanup.
  const auto run = testing_support::RunProgram("slot_pack_killed", {save.Path(), work.Path(), "20000"},
                                               {{"ZEMBRA_TEMP", helperTemp.Path()}});
  // A death by signal is reported as 128 plus its number, which cannot be mistaken for the
  // helper's own codes 2, 3 and 4.
  EXPECT_EQ(run.exitCode, 128 + SIGXFSZ) << run.output;
  EXPECT_EQ(ReadFile(frontend::SlotBuildPath(SlotFile(1))).size(), 20000u);  // stopped while writing it
  EXPECT_EQ(ReadFile(SlotFile(1)), before);
  SaveSlots slots(save.Path(), kHero, work.Path());
  EXPECT_FALSE(slots.IsUnreadable(1));
  slots.ScanSlots(6);
  // The helper left a base part with progress 9 in the work folder, so 3 can only come from the
  // old slot file.
  EXPECT_EQ(slots.Progress(1), 3);
  EXPECT_TRUE(slots.Close());
  EXPECT_FALSE(plat::FileExists(frontend::SlotBuildPath(SlotFile(1))));
}

}  // namespace

namespace {

TEST(SaveFolder, ComesFromTheGamesRegistryKeyElseTheUsersDataFolder) {
  HKEY key = qelRegOpenCreate(win::HKEY_CURRENT_USER, frontend::kGameRegistryKey);
  ASSERT_NE(key, nullptr);
  // A value may be there from before, and the fallback folder is used only when there is none.
  qelRegDeleteVar(key, "SaveGamePath");
  EXPECT_EQ(frontend::SaveFolderFromRegistry(), plat::DataFolder() + "saves");
  ASSERT_TRUE(qelRegSetString(key, "SaveGamePath", "/somewhere/saves"));
  EXPECT_EQ(frontend::SaveFolderFromRegistry(), "/somewhere/saves");
  qelRegClose(key);
}

}  // namespace
