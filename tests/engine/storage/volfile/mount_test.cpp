// Mounting: which volume holds an alias that several hold, the table's limit,
// mounting twice, dismounting, mounting along "Volume"/"Path" from the volume
// class's window procedure, and the alias listing.
#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "korvel_Memory.h"
#include "platform/messages.h"
#include "volfile_fixtures.h"

using namespace volfile_test;
using testing_support::WriteFile;

namespace {

class Mount : public VolFileTest {};

TEST_F(Mount, TheLaterTrailerHoldsASharedAliasWhateverTheMountOrder) {
  // Each row rebuilds both volumes with its own times. first.vol is always mounted before
  // second.vol, so the rows vary only which trailer is later; with equal times the volume mounted
  // last wins.
  struct Case {
    const char* what;
    std::uint64_t firstTime, secondTime;
    const char* winner;  // content of "shared.ini" afterwards
    bool secondIgnored;  // the second mount line says " (1 ignored)"
  };
  const Case cases[] = {
      {"later mounted second", kOlder, kNewer, "second", false},
      {"later mounted first", kNewer, kOlder, "first", true},
      {"equal times", kOlder, kOlder, "second", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteVolume(Vol("first.vol"), {{"shared.ini", "first"}, {"one.ini", "1"}}, c.firstTime);
    WriteVolume(Vol("second.vol"), {{"SHARED.INI", "second"}, {"two.ini", "2"}}, c.secondTime);
    LogWatch log;
    ASSERT_EQ(qelCVolFile::Mount(Vol("first.vol").c_str()), 1);
    ASSERT_EQ(qelCVolFile::Mount(Vol("second.vol").c_str()), 1);
    EXPECT_EQ(ReadWhole("Shared.Ini"), c.winner);
    EXPECT_EQ(ReadWhole("one.ini"), "1");
    EXPECT_EQ(ReadWhole("two.ini"), "2");
    // The log also holds the mount line of first.vol, so the text from "+ " and the second path up
    // to the line's end is cut out and checked alone. Without a closing newline, substr takes what
    // is left.
    const std::string line = "+ " + Vol("second.vol");
    const std::string text = log.Text();
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string secondLine = text.substr(at, text.find('\n', at) - at);
    // second.vol brings two items. When first.vol is later, its shared.ini stays in place, so
    // second.vol counts 1 file and 1 ignored; in the other two rows both its items count.
    EXPECT_NE(secondLine.find(c.secondIgnored ? "      1 files (1 ignored), " : "      2 files, "), std::string::npos)
        << secondLine;
    EXPECT_NE(secondLine.find("(txt + data + hash)"), std::string::npos) << secondLine;
    // The next row writes and mounts the same two paths again, so nothing may stay mounted between
    // rows.
    EXPECT_EQ(qelCVolFile::Dismount(qelVOLFILE_ALL), 1);
  }
}

TEST_F(Mount, DismountingTheHolderGivesTheAliasBackToTheOtherVolume) {
  WriteVolume(Vol("base.vol"), {{"shared.ini", "base"}, {"base.ini", "b"}}, kOlder);
  WriteVolume(Vol("patch.vol"), {{"shared.ini", "patch"}}, kNewer);
  ASSERT_EQ(qelCVolFile::Mount(Vol("base.vol").c_str()), 1);
  ASSERT_EQ(qelCVolFile::Mount(Vol("patch.vol").c_str()), 1);
  ASSERT_EQ(ReadWhole("shared.ini"), "patch");

  LogWatch log;
  EXPECT_EQ(qelCVolFile::Dismount(Vol("patch.vol").c_str()), 1);
  EXPECT_TRUE(log.Has("volume " + Vol("patch.vol") + " dismounted")) << log.Text();
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 1u);
  // base.vol is not mounted again here: its claim to the alias has to outlast the time patch.vol
  // held it.
  EXPECT_EQ(ReadWhole("shared.ini"), "base");

  // An alias of a dismounted volume is gone, unless the disk has a file of that name.
  EXPECT_EQ(qelCVolFile::Dismount(Vol("base.vol").c_str()), 1);
  EXPECT_EQ(ReadWhole("base.ini"), "<none>");
  WriteFile(dir.File("base.ini"), "from disk");
  EXPECT_EQ(ReadWhole(dir.File("base.ini").c_str()), "from disk");
  // Its volume is already gone, so a second dismount finds nothing and returns 0.
  EXPECT_EQ(qelCVolFile::Dismount(Vol("base.vol").c_str()), 0);
}

TEST_F(Mount, TwiceIsOnceAndAFileThatIsNoVolumeIsSkipped) {
  WriteVolume(Vol("data.vol"), {{"a.ini", "a"}}, kOlder);
  WriteFile(dir.File("plain.vol"), "no trailer here");
  LogWatch log;
  EXPECT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  // The same file by another spelling of its path.
  const std::string again = dir.Path() + "/./DATA.VOL";
  // A repeated mount still returns 1, though it adds nothing: the log line and the unchanged count
  // tell it from a real one. The line shows the path as it was given.
  EXPECT_EQ(qelCVolFile::Mount(again.c_str()), 1);
  EXPECT_TRUE(log.Has("volume " + again + " skipped: already mounted")) << log.Text();
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 1u);

  EXPECT_EQ(qelCVolFile::Mount(dir.File("plain.vol").c_str()), 0);
  EXPECT_EQ(qelCVolFile::Mount(dir.File("missing.vol").c_str()), 0);
  EXPECT_TRUE(log.Has("volume " + dir.File("plain.vol") + " skipped: not a valid file")) << log.Text();
  // A FIFO is no file to read: it is skipped at once, never waited on.
  ASSERT_EQ(mkfifo(dir.File("pipe.vol").c_str(), 0600), 0);
  // Nothing opens the pipe's other end, so a plain blocking open would hang the test here.
  EXPECT_EQ(qelCVolFile::Mount(dir.File("pipe.vol").c_str()), 0);
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 1u);

  // Mounts are not counted: one dismount is enough after two successful calls to Mount.
  EXPECT_EQ(qelCVolFile::Dismount(Vol("data.vol").c_str()), 1);
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 0u);
  EXPECT_EQ(ReadWhole("a.ini"), "<none>");
}

TEST_F(Mount, TheSixtyFifthVolumeIsRefusedUntilOneIsDismounted) {
  // This writes 65 volumes, v0 to v64, each with an alias of its own, so no lookup below depends
  // on which volume wins. The next loop mounts only the first 64.
  for (int i = 0; i <= 64; ++i) {
    const std::string n = std::to_string(i);
    WriteVolume(Vol("v" + n + ".vol"), {{"item" + n + ".txt", n}}, kOlder);
  }
  for (int i = 0; i < 64; ++i) ASSERT_EQ(qelCVolFile::Mount(Vol("v" + std::to_string(i) + ".vol").c_str()), 1) << i;
  LogWatch log;
  EXPECT_EQ(qelCVolFile::Mount(Vol("v64.vol").c_str()), 0);
  EXPECT_TRUE(log.Has("volume " + Vol("v64.vol") + " skipped: 64 volumes are mounted already")) << log.Text();
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 64u);
  EXPECT_EQ(ReadWhole("item64.txt"), "<none>");
  EXPECT_EQ(ReadWhole("item63.txt"), "63");

  // Giving up any one volume frees a place. v0 goes, so item0 is lost while item64 becomes
  // readable.
  ASSERT_EQ(qelCVolFile::Dismount(Vol("v0.vol").c_str()), 1);
  EXPECT_EQ(qelCVolFile::Mount(Vol("v64.vol").c_str()), 1);
  EXPECT_EQ(ReadWhole("item64.txt"), "64");
  EXPECT_EQ(ReadWhole("item0.txt"), "<none>");
}

TEST_F(Mount, TheVolumeClassMountsAlongTheVolumePathOnCreationAndDismountsOnDestruction) {
  WriteVolume(Vol("b.vol"), {{"shared.ini", "b"}}, kOlder);
  WriteVolume(Vol("a.vol"), {{"shared.ini", "a"}, {"only-a.ini", "x"}}, kOlder);
  WriteFile(dir.File("notes.v01"), "not a volume");
  const std::string pattern = dir.File("*.vol") + ";" + dir.File("*.v01");
  // Two patterns are joined by a semicolon. The variable is needed only while WM_CREATE is
  // handled, and it is removed before the first ASSERT, which could leave the test early and pass
  // the setting on to later tests.
  setenv("Volume\\Path", pattern.c_str(), 1);

  qelCClass::CExData create{nullptr, win::WM_CREATE, 0, 0, 0, 1};
  qelCVolume::m_rtcqelCVolumeWinProc(&create);
  unsetenv("Volume\\Path");
  EXPECT_EQ(create.m_bContinue, 1);
  // Three files match the patterns, but notes.v01 is not a volume, which leaves two.
  ASSERT_EQ(qelCVolFile::m_dwVolumesNum, 2u);
  // Name order: a.vol first, so b.vol (same time, mounted later) holds the shared alias.
  EXPECT_STREQ(qelCVolFile::m_Volumes[0].m_lpszFullPath, Vol("a.vol").c_str());
  EXPECT_EQ(ReadWhole("shared.ini"), "b");

  qelCClass::CExData destroy{nullptr, win::WM_DESTROY, 0, 0, 0, 1};
  qelCVolume::m_rtcqelCVolumeWinProc(&destroy);
  EXPECT_EQ(destroy.m_bContinue, 1);
  EXPECT_EQ(qelCVolFile::m_dwVolumesNum, 0u);
  EXPECT_EQ(qelCVolFile::m_lpFiles, nullptr);
  EXPECT_EQ(ReadWhole("only-a.ini"), "<none>");
}

TEST_F(Mount, TheListingHasOneRecordPerAliasAndAClosingEmptyOne) {
  // The odd starting value shows that GetDir sets the size even when nothing is mounted. The size
  // includes the closing record, so an empty listing gives 1.
  DWORD size = 99;
  qelCVolFile::CDirEntry* none = qelCVolFile::GetDir(&size);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(none[0].m_lpszAlias, nullptr);
  // The caller owns the array and frees it with qelMemFree, even when it holds only the closing
  // record.
  qelMemFree(none);

  WriteVolume(Vol("a.vol"), {{"one.ini", "1"}, {"two.ini", "2", "meta"}}, kOlder);
  WriteVolume(Vol("b.vol"), {{"three.ini", "3"}, {"ONE.ini", "1b"}}, kOlder);
  ASSERT_EQ(qelCVolFile::Mount(Vol("a.vol").c_str()), 1);
  ASSERT_EQ(qelCVolFile::Mount(Vol("b.vol").c_str()), 1);
  qelCVolFile::CDirEntry* all = qelCVolFile::GetDir(&size);
  // Four items share three aliases, as one.ini and ONE.ini differ only in case; the closing record
  // makes 4.
  ASSERT_EQ(size, 4u);
  std::set<std::string> aliases;
  // The loop stops before the closing record, whose null alias cannot be made into a std::string.
  for (DWORD i = 0; i < 3; ++i) aliases.insert(all[i].m_lpszAlias);
  // A set leaves the order of the records open. The shared alias has b.vol's spelling, since b.vol
  // was mounted later with an equal time.
  EXPECT_EQ(aliases, (std::set<std::string>{"ONE.ini", "two.ini", "three.ini"}));
  EXPECT_EQ(all[3].m_lpszAlias, nullptr);
  EXPECT_EQ(all[3].m_lpszSrc, nullptr);
  EXPECT_EQ(all[3].m_lpData, nullptr);
  qelMemFree(all);

  const qelCVolFile::CDirEntry two = qelCVolFile::GetDirEntry("TWO.INI");
  EXPECT_STREQ(two.m_lpszAlias, "two.ini");
  EXPECT_STREQ(two.m_lpszSrc, "two.ini");
  ASSERT_NE(two.m_lpData, nullptr);
  // The length is given because nothing here promises a closing zero after the directory data.
  EXPECT_EQ(std::string(static_cast<const char*>(two.m_lpData), 4), "meta");
  const qelCVolFile::CDirEntry missing = qelCVolFile::GetDirEntry("four.ini");
  EXPECT_EQ(missing.m_lpszAlias, nullptr);
  EXPECT_EQ(missing.m_lpData, nullptr);
}

}  // namespace
