// "Banners" and "LettersCode" from untrusted bytes, and the bytes laid out as a text
// in a font whose characters and bounds come from the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "texts/text_file_readers.h"
#include "texts/text_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t stored = 0;
  frontend::ReadBanners(frontend::BytesSource(bytes), [&](const std::string& k, const std::string& v) {
    stored += k.size() + v.size();
  });
  const std::string letters = frontend::ReadLettersCode(frontend::BytesSource(bytes));

  // The font: each character's frame is its place in the letters; widths and
  // bounds from the first bytes, so that lines of every fill are tried.
  int frameOf[256];
  for (int& f : frameOf) f = -1;
  for (std::size_t i = 0; i < letters.size(); ++i) frameOf[static_cast<unsigned char>(letters[i])] = static_cast<int>(i);
  std::vector<int> frames(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) frames[i] = frameOf[static_cast<unsigned char>(bytes[i])];
  const int width = size ? data[0] % 300 : 12;
  const frontend::TextLayoutFont font{width, 16, [&](int frame) {
                                        return frame < 0 ? 0 : -static_cast<int>(data[frame % size] % 32);
                                      }};
  const auto glyphs = frontend::LayOutText(bytes, frames, font);
  return glyphs.size() == bytes.size() ? 0 : 1;
}
