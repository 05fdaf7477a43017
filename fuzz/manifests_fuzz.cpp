// The data tools' manifests from untrusted bytes, read as a sprite manifest and as a
// sound manifest. Each entry that is read is made, as the tools make it, when it is
// small enough: what the tools write must load in the game's readers. The words'
// numbers, colours and pairs must read back from their written form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sound_manifest.h"
#include "sprite_manifest.h"
#include "sprite_painter.h"
#include "vidrane/sprite.h"
#include "vidrane/wav.h"

namespace {

// Entries larger than these, and those past the first few, are read but not made:
// making them says nothing new and held the target to a few hundred runs a second.
constexpr long long kPaintPixels = 1 << 14;
constexpr long long kSoundMilliseconds = 200;
constexpr std::size_t kMade = 3;

void MakeSprites(const std::string& text) {
  std::vector<ztools::SpriteSpec> specs;
  std::string error;
  if (!ztools::ParseSpriteManifest(text, "fuzz.spm", specs, error)) return;
  std::size_t made = 0;
  for (const ztools::SpriteSpec& spec : specs) {
    if (static_cast<long long>(spec.frames) * spec.width * spec.height > kPaintPixels || made++ >= kMade) continue;
    vidrane::SpriteWriter writer;
    std::vector<std::uint8_t> bytes;
    if (!ztools::PaintSprite(spec, ".", writer, error) || !writer.bytes(bytes, error)) continue;
    Sprite sprite;
    if (!sprite.load_bytes(spec.key.c_str(), bytes.data(), bytes.size()) || sprite.phases != spec.frames)
      std::abort();  // a sprite the painter wrote that the game cannot read
  }
}

void MakeSounds(const std::string& text) {
  std::vector<ztools::SoundSpec> specs;
  std::string error;
  if (!ztools::ParseSoundManifest(text, "fuzz.snm", specs, error)) return;
  std::size_t made = 0;
  for (const ztools::SoundSpec& spec : specs) {
    if (static_cast<long long>(spec.milliseconds) * static_cast<long long>(spec.files.size()) > kSoundMilliseconds ||
        made++ >= kMade)
      continue;
    for (std::size_t v = 0; v < spec.files.size(); ++v) {
      const auto samples = ztools::SynthesizeSound(spec, static_cast<int>(v));
      const auto bytes = ztools::WavBytes(samples, ztools::kSampleRate);
      vidrane::WavSound sound;
      if (!vidrane::parse_wav(bytes.data(), bytes.size(), sound, error)) std::abort();
    }
  }
}

// Every number, colour and pair the sources' words hold must read back from the text
// it is written as.
void NumbersReadBack(const std::string& text) {
  std::vector<ztools::SourceLine> lines;
  std::string error;
  if (!ztools::SplitSource(text, lines, error)) return;
  for (const ztools::SourceLine& line : lines)
    for (const std::string& word : line.words) {
      long long value = 0, back = 0;
      if (ztools::ParseInt(word, value) && (!ztools::ParseInt(std::to_string(value), back) || back != value))
        std::abort();
      std::uint32_t colour = 0, again = 0;
      if (ztools::ParseColour(word, colour)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(colour));
        if (!ztools::ParseColour(hex, again) || again != colour) std::abort();
      }
      for (char sep : {'x', ','}) {
        long long a = 0, b = 0, a2 = 0, b2 = 0;
        if (ztools::ParsePair(word, sep, a, b) &&
            (!ztools::ParsePair(std::to_string(a) + sep + std::to_string(b), sep, a2, b2) || a2 != a || b2 != b))
          std::abort();
      }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  MakeSprites(text);
  MakeSounds(text);
  NumbersReadBack(text);
  volatile std::size_t letters = ztools::DecodeLettersCode(text).size();
  (void)letters;
  return 0;
}
