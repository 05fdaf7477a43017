// Sprite files from untrusted bytes: loaded, then drawn and entered into a collision map.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vidrane/buildable.h"
#include "vidrane/cmanager.h"
#include "vidrane/screen.h"
#include "vidrane/sprite.h"

namespace {

struct Owner : Buildable {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Sprite sprite;
  if (!sprite.load_bytes("fuzz", data, size)) return 0;
  // Divided by 4 because the vector counts 32-bit words; static, so one allocation serves all
  // runs.
  static std::vector<std::uint32_t> memory(Screen::mem_required(64, 48, 48) / 4);
  Screen screen;
  screen.init(memory.data(), 64, 48, 64, 48);
  Cmanager map;
  map.init(screen, 255, "fuzz");
  Owner owner;
  // On the 64 by 48 screen: the origin, the centre, a point left of and below it, and the last
  // pixel.
  const int places[][2] = {{0, 0}, {32, 24}, {-20, 70}, {63, 47}};
  // The cap of 64 bounds the run when a file claims many phases.
  for (int f = 0; f < sprite.phases && f < 64; ++f) {
    for (const auto& p : places) {
      screen.draw(p[0], p[1], sprite, f, 0, 0);
      map.write(p[0], p[1], sprite, f, 0, &owner, 0);
      map.check(p[0], p[1], sprite, f, 0);
    }
  }
  return 0;
}
