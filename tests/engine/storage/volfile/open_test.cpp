// Volume files: items read in pieces and skipped forward, the disk as the second
// source (names in any case), exact opens, what does not open, status and
// directory data.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <utility>

#include "korvel_Exception.h"
#include "platform/files.h"
#include "volfile_fixtures.h"

using namespace volfile_test;
using testing_support::WriteFile;

namespace {

std::string Text(std::size_t n) {
  static const char words[] = "the hero climbs the rope above the swamp ";
  std::string s(n, ' ');
  for (std::size_t i = 0; i < n; ++i) s[i] = words[i % (sizeof words - 1)];
  return s;
}

std::string Noise(std::size_t n) {
  std::mt19937 gen(17);
  std::string s(n, ' ');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

class Open : public VolFileTest {
 protected:
  void MountItems(const std::vector<Item>& items) {
    WriteVolume(Vol("data.vol"), items, kOlder);
    ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  }
};

TEST_F(Open, ItemsReadWholeInPiecesCompressedOrStored) {
  const std::string text = Text(20000), noise = Noise(9000);
  MountItems({{"Kezo.ini", text}, {"noise.bin", noise}});
  for (const auto& [alias, bytes] : {std::pair{"Kezo.ini", text}, std::pair{"noise.bin", noise}}) {
    SCOPED_TRACE(alias);
    qelCVolFile file;
    ASSERT_EQ(file.Open(alias, 0), 1);
    EXPECT_EQ(file.GetLength(), bytes.size());
    EXPECT_EQ(file.GetFilePath(), alias);
    std::string got;
    char buffer[8096];
    while (UINT n = file.Read(buffer, sizeof buffer)) {
      got.append(buffer, n);
      EXPECT_EQ(file.GetPosition(), got.size());
    }
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    file.Close();
    EXPECT_EQ(file.GetFilePath(), "");
  }
}

// Letters at random: compressible, yet far larger packed than one read piece.
std::string Letters(std::size_t n) {
  std::mt19937 gen(23);
  std::string s(n, ' ');
  for (char& c : s) c = static_cast<char>('a' + gen() % 20);
  return s;
}

// A volume's items share the streams it keeps: items read one after another, whole or
// in pieces, several open at once, large and small, each give their own bytes; a file
// still open when its volume goes keeps reading and closes cleanly.
TEST_F(Open, ItemsReadThroughTheVolumesKeptStreams) {
  const std::string small = Text(3000), large = Letters(700000), noise = Noise(5000);
  MountItems({{"small.ini", small}, {"large.dat", large}, {"noise.bin", noise}});
  auto whole = [](const char* alias) {
    qelCVolFile file;
    if (!file.Open(alias, 0)) return std::string("<none>");
    std::string out(file.GetLength(), '\0');
    out.resize(file.Read(out.data(), static_cast<UINT>(out.size())));
    EXPECT_EQ(file.Read(out.data(), 1), 0u);
    return out;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(whole("large.dat"), large);
    EXPECT_EQ(whole("small.ini"), small);
    EXPECT_EQ(ReadWhole("large.dat"), large);
    EXPECT_EQ(whole("noise.bin"), noise);
    EXPECT_EQ(ReadWhole("small.ini", 0, 100), small);
  }

  // More files open at once than the volume keeps streams for.
  {
    qelCVolFile files[4];
    const char* aliases[] = {"small.ini", "large.dat", "noise.bin", "small.ini"};
    for (int i = 0; i < 4; ++i) ASSERT_EQ(files[i].Open(aliases[i], 0), 1);
    char head[4][16];
    for (int i = 0; i < 4; ++i) ASSERT_EQ(files[i].Read(head[i], 16), 16u);
    EXPECT_EQ(std::string(head[1], 16), large.substr(0, 16));
    EXPECT_EQ(std::string(head[2], 16), noise.substr(0, 16));
    EXPECT_EQ(std::string(head[3], 16), small.substr(0, 16));
  }
  EXPECT_EQ(whole("large.dat"), large);

  qelCVolFile open;
  ASSERT_EQ(open.Open("large.dat", 0), 1);
  qelCVolFile::Dismount(qelVOLFILE_ALL);
  std::string rest(large.size(), '\0');
  EXPECT_EQ(open.Read(rest.data(), static_cast<UINT>(rest.size())), large.size());
  EXPECT_EQ(rest, large);
  open.Close();
}

// Where an item's stored bytes begin in its volume file, and how many there are.
std::pair<std::size_t, std::size_t> StoredBytesOf(const std::string& path, const char* alias) {
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "inspected volume");
  volume->Open(path.c_str(), qelVolModeRead, qelVolPackDefault);
  qelCVolume::CVolEntry entry;
  qelCVolume::CFileChunk chunk{};
  std::pair<std::size_t, std::size_t> place{0, 0};
  if (volume->IsOpen() && volume->FindEntry(alias, &entry, nullptr) && volume->GetItemChunk(entry, chunk))
    place = {static_cast<std::size_t>(volume->GetItemPosition(entry)) + qelVolChunkHeaderSize,
             chunk.m_wPackedFlag ? chunk.m_dwPackedSize : chunk.m_dwSrcSize};
  delete volume;
  return place;
}

// An item read in pieces of the given size (0: in one read); "<failed>" when a read fails.
std::string ReadChecked(const std::string& alias, UINT piece) {
  try {
    qelCVolFile file;
    if (!file.Open(alias.c_str(), 0)) return "<none>";
    std::string out(file.GetLength(), '\0');
    const UINT step = piece ? piece : static_cast<UINT>(out.size());
    for (std::size_t done = 0; done < out.size();) {
      const UINT n = file.Read(out.data() + done, std::min<UINT>(step, static_cast<UINT>(out.size() - done)));
      if (!n) return "<short>";
      done += n;
    }
    return out;
  } catch (qelCException* e) {
    e->Ignore();
    return "<failed>";
  }
}

// Small items come from runs of neighbouring chunks read once and kept: each still
// reads its own bytes, whole or in pieces, round after round; a damaged one fails
// every time without spoiling its neighbours; a file open when its volume goes
// reads on from the bytes it has.
TEST_F(Open, SmallItemsShareTheirReadsYetAreEachCheckedAlone) {
  std::vector<Item> items;
  for (int i = 0; i < 24; ++i)
    items.push_back({"item" + std::to_string(i) + ".dat", i % 3 ? Text(500 + 97 * i) : Noise(300 + 50 * i)});
  items.insert(items.begin() + 12, Item{"large.dat", Letters(200000)});
  WriteVolume(Vol("data.vol"), items, kOlder);
  std::string bytes = testing_support::ReadFile(Vol("data.vol"));
  // item4 is compressed: its stream's checksum is spoilt; item6 is stored: one byte.
  const auto packed = StoredBytesOf(Vol("data.vol"), "item4.dat");
  const auto stored = StoredBytesOf(Vol("data.vol"), "item6.dat");
  ASSERT_LT(packed.second, items[4].bytes.size());
  ASSERT_EQ(stored.second, items[6].bytes.size());
  bytes[packed.first + packed.second - 1] ^= 0x01;
  bytes[stored.first + 100] ^= 0x01;
  WriteFile(Vol("data.vol"), bytes);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);

  for (int round = 0; round < 2; ++round) {
    for (const Item& item : items) {
      SCOPED_TRACE(item.alias);
      const bool damaged = item.alias == "item4.dat" || item.alias == "item6.dat";
      for (UINT piece : {0u, 100u}) EXPECT_EQ(ReadChecked(item.alias, piece), damaged ? "<failed>" : item.bytes);
    }
  }

  qelCVolFile open;
  ASSERT_EQ(open.Open("item5.dat", 0), 1);
  char head[16];
  ASSERT_EQ(open.Read(head, sizeof head), sizeof head);
  qelCVolFile::Dismount(qelVOLFILE_ALL);
  std::string rest(items[5].bytes.size() - sizeof head, '\0');
  EXPECT_EQ(open.Read(rest.data(), static_cast<UINT>(rest.size())), rest.size());
  EXPECT_EQ(std::string(head, sizeof head) + rest, items[5].bytes);
}

// More small chunks than a volume keeps in memory: the kept ones make room for the
// next, a file reading one that goes keeps its bytes, and every item reads back.
TEST_F(Open, SmallChunksBeyondWhatIsKeptStillReadBack) {
  std::vector<Item> items;
  for (int i = 0; i < 320; ++i) items.push_back({"noise" + std::to_string(i) + ".bin", Noise(15000)});
  for (int i = 0; i < 320; ++i) items[i].bytes[0] = static_cast<char>(i);
  MountItems(items);
  qelCVolFile first;
  ASSERT_EQ(first.Open("noise0.bin", 0), 1);
  std::string got(15000, '\0');
  ASSERT_EQ(first.Read(got.data(), 100), 100u);
  for (int round = 0; round < 2; ++round)
    for (const Item& item : items) ASSERT_EQ(ReadChecked(item.alias, 0), item.bytes) << item.alias;
  EXPECT_EQ(first.Read(got.data() + 100, 14900), 14900u);
  EXPECT_EQ(got, items[0].bytes);
}

TEST_F(Open, SeeksGoForwardOnly) {
  const std::string text = Text(30000);
  MountItems({{"Kezo.ini", text}});
  qelCVolFile file;
  ASSERT_EQ(file.Open("kezo.ini", 0), 1);
  char c = 0;
  EXPECT_EQ(file.Seek(5, CFile::begin), 5);
  ASSERT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, text[5]);
  EXPECT_EQ(file.Seek(20000, CFile::current), 20006);
  ASSERT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, text[20006]);
  EXPECT_EQ(file.Seek(-1, CFile::end), static_cast<LONG>(text.size() - 1));
  ASSERT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, text.back());

  // Back is a failed check; the position stays.
  ASSERT_EQ(file.Open("kezo.ini", 0), 1);
  char ten[10];
  ASSERT_EQ(file.Read(ten, 10), 10u);
  LogWatch log;
  EXPECT_EQ(file.Seek(2, CFile::begin), 10);
  EXPECT_TRUE(log.Has("lPosition >= (LONG) m_dwPosition")) << log.Text();
  EXPECT_TRUE(log.Has("Seek back is not supported in volume files")) << log.Text();
  EXPECT_EQ(file.Seek(0, 7), 0);
  EXPECT_TRUE(log.Has("qelFailAlways")) << log.Text();
  ASSERT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, text[10]);

  // A null buffer skips.
  EXPECT_EQ(file.Read(nullptr, 100), 100u);
  ASSERT_EQ(file.Read(&c, 1), 1u);
  EXPECT_EQ(c, text[111]);
}

TEST_F(Open, ANameNoVolumeHoldsOpensFromTheDiskInAnyCaseUnlessExact) {
  MountItems({{"in-volume.txt", "volume"}});
  std::filesystem::create_directories(dir.File("Data"));
  WriteFile(dir.File("Data/ReadMe.txt"), "0123456789");
  const std::string asked = dir.Path() + "\\DATA\\readme.TXT";

  EXPECT_EQ(ReadWhole(asked.c_str(), CFile::modeRead | qelCVolFile::openExact), "<none>");
  EXPECT_EQ(ReadWhole("in-volume.txt", CFile::modeRead | qelCVolFile::openExact), "volume");
  EXPECT_EQ(ReadWhole(asked.c_str()), "0123456789");

  qelCVolFile file;
  ASSERT_EQ(file.Open(asked.c_str(), CFile::modeRead | CFile::shareDenyWrite), 1);
  EXPECT_EQ(file.GetFilePath(), asked);
  // Reads stop at the end; a null buffer skips.
  EXPECT_EQ(file.Read(nullptr, 4), 4u);
  char rest[32];
  EXPECT_EQ(file.Read(rest, sizeof rest), 6u);
  EXPECT_EQ(std::string(rest, 6), "456789");
  CFileStatus status;
  ASSERT_EQ(file.GetStatus(status), 1);
  EXPECT_EQ(status.m_size, 10u);
  EXPECT_EQ(status.m_ctime, status.m_mtime);
  EXPECT_EQ(status.m_atime, status.m_mtime);
  EXPECT_EQ(file.GetDirDataPtr(nullptr), nullptr);  // a failed check: no item
}

TEST_F(Open, FoldersEmptyItemsAndDamagedChunksDoNotOpen) {
  WriteVolume(Vol("data.vol"), {{"noise.bin", Noise(500)}, {"empty.dat", ""}}, kOlder);
  // A folder entry beside them.
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "folder volume");
    volume->Open(Vol("folder.vol").c_str(), qelVolModeWrite, qelVolPackDefault);
    qelCVolStatus folder{};
    folder.m_attribute = 0x10;
    volume->FilePack("Levels", nullptr, nullptr, 0, &folder, qelVolPackPreserve);
    volume->Close();
    delete volume;
  }
  // The stored item's chunk claims one byte less than its entry.
  std::string bytes = testing_support::ReadFile(Vol("data.vol"));
  bytes[8] = static_cast<char>(bytes[8] - 1);
  WriteFile(Vol("data.vol"), bytes);
  ASSERT_EQ(qelCVolFile::Mount(Vol("data.vol").c_str()), 1);
  ASSERT_EQ(qelCVolFile::Mount(Vol("folder.vol").c_str()), 1);

  // The empty item and the folder are not found (the system error of the empty item says
  // it has no bytes); the damaged item is there but does not read.
  const struct {
    const char* alias;
    int cause;
    LONG osError;
  } rows[] = {{"empty.dat", CFileException::fileNotFound, ENODATA},
              {"LEVELS", CFileException::fileNotFound, ENOENT},
              {"noise.bin", CFileException::hardIO, EIO}};
  for (const auto& [alias, cause, osError] : rows) {
    SCOPED_TRACE(alias);
    qelCVolFile file;
    CFileException error;
    EXPECT_EQ(file.Open(alias, 0, &error), 0);
    EXPECT_EQ(error.m_cause, cause);
    EXPECT_EQ(error.m_lOsError, osError);
    EXPECT_STRCASEEQ(error.m_strFileName.c_str(), alias);
    EXPECT_FALSE(qelCVolFile::Exist(alias));
  }
  // The damaged item is still listed: its volume can be named.
  const char* holder = qelCVolFile::VolumeOf("NOISE.BIN");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(std::string(holder), plat::FullPath(Vol("data.vol")));
  EXPECT_EQ(qelCVolFile::VolumeOf("nowhere.txt"), nullptr);
  qelCVolFile file;
  CFileException error;
  EXPECT_EQ(file.Open(dir.File("nowhere.txt").c_str(), 0, &error), 0);
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(error.m_strFileName, dir.File("nowhere.txt"));
}

TEST_F(Open, AnItemReportsItsEntryAndItsDirectoryData) {
  MountItems({{"Levels\\one.lvl", "level bytes", "ABCDE"}, {"plain.txt", "p"}});
  qelCVolFile file;
  ASSERT_EQ(file.Open("levels\\ONE.LVL", 0), 1);
  CFileStatus status;
  ASSERT_EQ(file.GetStatus(status), 1);
  EXPECT_STREQ(status.m_szFullName, "Levels\\one.lvl");
  EXPECT_EQ(status.m_size, 11u);
  EXPECT_EQ(status.m_attribute, 0);
  EXPECT_EQ(status.m_atime, status.m_mtime);
  CFileStatus byName;
  ASSERT_EQ(qelCVolFile::GetStatus("LEVELS\\one.lvl", byName), 1);
  EXPECT_EQ(byName.m_mtime, status.m_mtime);
  DWORD size = 0;
  const void* data = file.GetDirDataPtr(&size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(data), size), "ABCDE");

  ASSERT_EQ(file.Open("plain.txt", 0), 1);
  EXPECT_EQ(file.GetDirDataPtr(&size), nullptr);
  EXPECT_EQ(size, 0u);

  char buffer[16];
  EXPECT_EQ(qelCVolFile::Read("Levels\\one.lvl", buffer, 5), 5u);
  EXPECT_EQ(std::string(buffer, 5), "level");
  EXPECT_EQ(qelCVolFile::Read("missing", buffer, 5), 0u);
  EXPECT_FALSE(qelCVolFile::GetStatus("missing", byName));
}

}  // namespace
