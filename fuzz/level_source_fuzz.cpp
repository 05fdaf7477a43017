// Level sources and the map ini of the secrets table from untrusted bytes, compiled as
// the level compiler does, with two small sprites and one compiled level to refer to.
// What the compiler writes must load in the game's level reader.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "level_source.h"
#include "tool_text.h"
#include "vidrane/level.h"
#include "vidrane/sprite_writer.h"

namespace {

std::string g_folder;

void WriteSprite(const std::string& key, int frames, int width, int height) {
  vidrane::SpriteWriter writer;
  for (int f = 0; f < frames; ++f) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xff204080u + f);
    pixels[0] = 0;  // one transparent pixel, so that the frame has a shape
    writer.add_frame(width, height, -width / 2, -height, pixels);
  }
  std::string error;
  if (!writer.save(ztools::JoinPath(g_folder, key + ".spr"), error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* temp = std::getenv("ZEMBRA_TEMP");
  std::filesystem::path folder =
      std::filesystem::path(temp && *temp ? temp : std::filesystem::temp_directory_path().string()) /
      "level_source_fuzz";
  std::filesystem::create_directories(folder);
  g_folder = folder.string();
  WriteSprite("sprA", 2, 16, 16);
  WriteSprite("sprB", 1, 32, 8);
  const std::string source =
      "start 10 20\ntype PowerUp SecretRoom Wall\nplane 2\n"
      "object SecretRoom sprite=sprA x=40 y=40\nobject Wall sprite=sprB x=80 y=40\nreserve 2\n";
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!ztools::CompileLevel(source, "L1.lev", {g_folder}, bytes, error) ||
      !ztools::WriteIfChanged(ztools::JoinPath(g_folder, "L1.lvl"), bytes, error))
    std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (ztools::CompileLevel(text, "fuzz.lev", {g_folder}, bytes, error)) {
    Level level;
    if (!level.load_bytes("fuzz", bytes.data(), bytes.size())) std::abort();  // written but unreadable
  }
  bytes.clear();
  ztools::BuildSecretsTable(text, g_folder, bytes, error);
  return 0;
}
