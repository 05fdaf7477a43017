// Sprite files: written, read back from disk, and refused when they are damaged.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "test_support.h"
#include "vidrane/files.h"
#include "vidrane/sprite.h"
#include "vidrane/sprite_writer.h"
#include "vidrane_test_support.h"

using vtest::put16;
using vtest::put32;

namespace {

using vidrane::SpriteWriter;

// Shared fixture for the load, damage and reader tests. On disk it takes 76 bytes: the 12-byte
// header, frame 0 at 12 to 47, then frame 1 with its header at 48 and 16 bytes of pixels at 60.
// The damage table depends on these sizes, so a changed frame means new offsets there.
SpriteWriter two_frames() {
  SpriteWriter w;
  w.add_frame(3, 2, -1, -2, vtest::pattern({"#.#", "###"}, vtest::red), 5, -6);
  w.add_frame(1, 4, 4, -8, vtest::solid(1, 4, vtest::blue));
  return w;
}

TEST(SpriteFile, WrittenAndLoadedBackFromDiskByAForeignName) {
  testing_support::TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directories(dir.File("Sprites")));
  std::string error;
  ASSERT_TRUE(two_frames().save(dir.File("Sprites/sprKezo.spr"), error)) << error;

  // Names from data use backslashes, other case and no extension.
  const std::string key = dir.Path() + "\\SPRITES\\SprKEZO";
  Sprite s;
  ASSERT_EQ(s.load(key.c_str()), 1) << s.error();
  // The name stays exactly as the caller spelled it, backslashes and case included, though the
  // file was found under another spelling.
  EXPECT_STREQ(s.name, key.c_str());
  // Holds only while the count stays the first member, with no virtual table pointer ahead of it.
  EXPECT_EQ(*reinterpret_cast<const int*>(&s), 2);  // callers read the count as the first int
  ASSERT_EQ(s.phases, 2);

  // Right and bottom are exclusive edges, offset plus size: -1 + 3 = 2 and -2 + 2 = 0.
  const Frame& a = s.frame[0];
  EXPECT_EQ(a.left, -1);
  EXPECT_EQ(a.right, 2);
  EXPECT_EQ(a.top, -2);
  EXPECT_EQ(a.bottom, 0);
  EXPECT_EQ(a.anchor_x, 5);
  EXPECT_EQ(a.anchor_y, -6);
  EXPECT_EQ(a.pixels[0], vtest::red);
  EXPECT_FALSE(a.opaque(1, 0));
  EXPECT_TRUE(a.opaque(1, 1));

  const Frame& b = s.frame[1];
  EXPECT_EQ(b.left, 4);
  EXPECT_EQ(b.right, 5);
  EXPECT_EQ(b.top, -8);
  EXPECT_EQ(b.bottom, -4);
  // The frame is one pixel wide, so index 3 is its bottom row.
  EXPECT_EQ(b.pixels[3], vtest::blue);

  // The sprite's bounds cover all its frames.
  EXPECT_EQ(s.left, -1);
  // Each edge is the outermost of the two frames: right is max(2, 5), while bottom is max(0, -4)
  // and so comes from frame 0.
  EXPECT_EQ(s.right, 5);
  EXPECT_EQ(s.top, -8);
  EXPECT_EQ(s.bottom, 0);
  EXPECT_EQ(s.frame_at(2), nullptr);
}

TEST(SpriteFile, AMissingFileLeavesAnEmptySpriteThatIsSafeToRead) {
  Sprite s;
  EXPECT_EQ(s.load("no_such_sprite_anywhere"), 0);
  EXPECT_NE(std::strstr(s.error(), "not found"), nullptr) << s.error();
  EXPECT_NE(std::strstr(s.error(), "no_such_sprite_anywhere"), nullptr);
  EXPECT_STREQ(s.name, "no_such_sprite_anywhere");
  EXPECT_EQ(s.phases, 0);
  EXPECT_EQ(s.frame[0].width, 0);  // callers that read the first frame's box read zeros
}

std::vector<std::uint8_t> good_bytes() {
  std::vector<std::uint8_t> bytes;
  std::string error;
  two_frames().bytes(bytes, error);
  return bytes;
}


// Each case must get past the earlier checks to reach its own reason. A count of 4096 is accepted
// as a count and fails only at frame 2, whose header would start at byte 76, the end of the file.
// A left offset of 32767 plus width 3 gives 32770, past the 16-bit limit of 32767.
TEST(SpriteFile, DamagedFilesAreRefusedWithAClearReason) {
  // Offsets: header 12 bytes, then frame 0 = 12 bytes of header at 12 and 24 bytes of pixels.
  struct Case {
    const char* what;
    void (*damage)(std::vector<std::uint8_t>&);
    // Only a part of the message, matched as a substring.
    const char* reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "too short"},
      {"short header", [](auto& b) { b.resize(7); }, "too short"},
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "bad magic"},
      {"future version", [](auto& b) { put16(b, 4, 2); }, "version 2"},
      {"unknown flags", [](auto& b) { put16(b, 6, 1); }, "flags"},
      {"no frames", [](auto& b) { put32(b, 8, 0); }, "frame count 0"},
      {"too many frames", [](auto& b) { put32(b, 8, 0xffffffffu); }, "frame count"},
      {"more frames than stored", [](auto& b) { put32(b, 8, 4096); }, "truncated in the header of frame 2"},
      {"huge frame", [](auto& b) { put16(b, 12, 5000); }, "size 5000x2"},
      {"frame larger than the file", [](auto& b) { put16(b, 12, 4000); put16(b, 14, 4000); },
       "truncated in the pixels of frame 0"},
      {"box beyond 16 bits", [](auto& b) { put16(b, 16, 32767); }, "16-bit"},
      {"last pixel cut", [](auto& b) { b.pop_back(); }, "truncated in the pixels of frame 1"},
      {"trailing byte", [](auto& b) { b.push_back(0); }, "1 unexpected bytes"},
  };
  for (const Case& c : cases) {
    // Fresh bytes for each case, so that damage does not add up.
    std::vector<std::uint8_t> bytes = good_bytes();
    c.damage(bytes);
    Sprite s;
    EXPECT_EQ(s.load_bytes("sprBroken", bytes.data(), bytes.size()), 0) << c.what;
    EXPECT_NE(std::strstr(s.error(), c.reason), nullptr) << c.what << ": " << s.error();
    EXPECT_NE(std::strstr(s.error(), "sprBroken"), nullptr) << c.what;
    EXPECT_EQ(s.phases, 0) << c.what;
    EXPECT_EQ(s.frame[0].width, 0) << c.what;
  }
}

// A cut at 48 leaves frame 0 whole, yet it must fail because the header still promises two frames.
// At length 0 the data pointer may be null.
TEST(SpriteFile, EveryCutOfAGoodFileIsRefused) {
  const std::vector<std::uint8_t> bytes = good_bytes();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    Sprite s;
    EXPECT_EQ(s.load_bytes("cut", cut.data(), cut.size()), 0) << n;
  }
}

TEST(SpriteFile, ReloadingReplacesTheFramesAndAFailedLoadEmptiesTheSprite) {
  Sprite s;
  vtest::make_sprite(s, two_frames(), "first");
  SpriteWriter one;
  one.add_frame(2, 2, 0, 0, vtest::solid(2, 2, vtest::green));
  vtest::make_sprite(s, one, "second");
  EXPECT_EQ(s.phases, 1);
  EXPECT_STREQ(s.name, "second");
  // Four bytes cannot hold the 12-byte header; the frame from the second load must be gone
  // afterwards.
  EXPECT_EQ(s.load_bytes("third", "junk", 4), 0);
  EXPECT_EQ(s.phases, 0);
}

TEST(SpriteWriter, RefusesFramesItCannotStore) {
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_FALSE(SpriteWriter().bytes(out, error));  // no frame

  SpriteWriter mismatched;
  // Two by two needs four pixels, but only three are given.
  mismatched.add_frame(2, 2, 0, 0, vtest::solid(3, 1, vtest::red));
  EXPECT_FALSE(mismatched.bytes(out, error));
  EXPECT_NE(error.find("pixel count"), std::string::npos) << error;

  SpriteWriter far;
  // The right edge would be 32760 + 10 = 32770.
  far.add_frame(10, 1, 32760, 0, vtest::solid(10, 1, vtest::red));
  EXPECT_FALSE(far.bytes(out, error));
  EXPECT_NE(error.find("16 bits"), std::string::npos) << error;
}

// A reader plugged in by the program serves every name the library asks for.
std::vector<std::uint8_t> g_served;
std::string g_asked;

// Copies g_served rather than moving it, so repeated requests get the same bytes.
bool serve(const char* name, std::vector<std::uint8_t>& bytes, std::string&) {
  g_asked = name;
  bytes = g_served;
  return true;
}

TEST(SpriteFile, LoadsThroughAReaderThatTheProgramPlugsIn) {
  g_served = good_bytes();
  vidrane::set_file_reader(serve);
  Sprite s;
  const int loaded = s.load("sprFromVolume");
  // Unplugged before the checks because the reader outlives this test: left in place, it would
  // also answer the load that expects a missing file.
  vidrane::set_file_reader(nullptr);
  EXPECT_EQ(loaded, 1) << s.error();
  // The extension is added before the reader is asked.
  EXPECT_EQ(g_asked, "sprFromVolume.spr");
  EXPECT_EQ(s.phases, 2);
}

}  // namespace
