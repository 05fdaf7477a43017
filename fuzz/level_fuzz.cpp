// Level files from untrusted bytes: loaded, then looked at with a builder for every type.
#include <cstddef>
#include <cstdint>

#include "vidrane/buildable.h"
#include "vidrane/check.h"
#include "vidrane/level.h"

namespace {

void quiet(const char*, const char*, const char*, int) {}

// Takes every record it is offered out of the level and follows its link.
struct Taker : Buildable {
  void builder() override {
    bo_setactive(0);
    if (bo_link()) (*bo_master)[bo_link()].frame++;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vidrane::set_check_handler(quiet);
  Level level;
  if (!level.load_bytes("fuzz", data, size)) return 0;
  Taker taker;
  level.bregister("*", taker);
  for (int t = 1; t < level.types(); ++t) level.typenum(level.type_name(t));
  level.look_at(0, 0, Level::max_sx, Level::max_sy, "123456789", 1, 1);
  for (const std::uint16_t* n = level.visible(); *n; ++n) {
    Lobject& r = level[*n];
    Sprite& s = level.sprites.soper(r.sprite);
    (void)s.frame_at(r.frame);
  }
  level.update(0);
  level.look_atno(100, 100, 320, 200, "123456789");
  return 0;
}
