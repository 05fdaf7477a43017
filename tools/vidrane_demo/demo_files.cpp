/*
 * Draws a small side-scrolling level and a running figure from plain formulas and saves them as
 * two files. Pixel helpers fill ARGB images, which become frames of sprite writers. The level
 * writer hands out numbers for types and sprites, and the placed records refer to these, so
 * registration comes before placing. The figure stays out of the level and is saved on its own.
 */
#include "demo_files.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vidrane/level_writer.h"
#include "vidrane/lobject.h"
#include "vidrane/sprite_writer.h"

namespace demo {
namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels box(int w, int h, std::uint32_t fill, std::uint32_t edge) {
  Pixels p(static_cast<std::size_t>(w) * h, fill);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) p[static_cast<std::size_t>(y) * w + x] = edge;
  return p;
}

// A shape of w by h, opaque where inside(x, y) holds.
template <typename Inside>
Pixels shape(int w, int h, std::uint32_t colour, Inside inside) {
  // Starts fully transparent, so pixels outside the shape stay clear.
  Pixels p(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inside(x, y)) p[static_cast<std::size_t>(y) * w + x] = colour;
  return p;
}

// The braces zero the fields that are not set here; sprite and frame are cut to 16 bits.
Lobject record(int x, int y, int sprite, int frame, int type) {
  Lobject o{};
  o.x = x;
  o.y = y;
  o.sprite = static_cast<std::uint16_t>(sprite);
  o.frame = static_cast<std::uint16_t>(frame);
  o.type = Lobject::type_word(type);
  return o;
}

}  // namespace

bool make_files(const std::string& folder, std::string& level_path, std::string& sprite_path, std::string& error) {
  vidrane::SpriteWriter hill, cloud, tile, gem;
  // A triangle with its tip at column 80 of row 0; row 40 covers columns 40 to 120. The offsets
  // put the hot spot at the middle of the base.
  hill.add_frame(160, 80, -80, -80, shape(160, 80, 0xff306050u, [](int x, int y) { return y >= std::abs(x - 80); }));
  // Doubling dy flattens a circle of radius 24 to a half height of 12. The image has only 20 rows,
  // so top and bottom are cut flat.
  cloud.add_frame(48, 20, -24, -10, shape(48, 20, 0xffe8f0ffu, [](int x, int y) {
                    const int dx = x - 24, dy = (y - 10) * 2;
                    return dx * dx + dy * dy < 24 * 24;
                  }));
  // Frame 0 is plain soil for the depths; frame 1, with eight rows of grass, is the surface.
  tile.add_frame(32, 32, 0, 0, box(32, 32, ground, 0xff5a3a1au));
  Pixels top = box(32, 32, ground, 0xff5a3a1au);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) top[static_cast<std::size_t>(y) * 32 + x] = grass;
  tile.add_frame(32, 32, 0, 0, top);
  const std::uint32_t gem_colours[] = {0xffffd020u, 0xfff0f040u, 0xffffffa0u, 0xfff0f040u};
  // Reaches 5 pixels from (6, 6), so it fills columns 1 to 11 of the 12.
  auto diamond = [](int x, int y) { return std::abs(x - 6) + std::abs(y - 6) <= 5; };
  for (std::uint32_t c : gem_colours) gem.add_frame(12, 12, -6, -6, shape(12, 12, c, diamond));

  vidrane::LevelWriter level;
  const int t_scenery = level.add_type("Scenery");
  const int t_ground = level.add_type("Ground");
  const int t_gem = level.add_type("Gem");
  const int s_hill = level.add_sprite("hill", hill);
  const int s_cloud = level.add_sprite("cloud", cloud);
  const int s_tile = level.add_sprite("tile", tile);
  const int s_gem = level.add_sprite("gem", gem);

  // Plane 1: hills far away; plane 2: clouds half way; plane 3: the ground, at the view's pace.
  level.set_scroll(0, 0.25f);
  for (int i = 0; i < 8; ++i) level.add_object(0, record(60 + i * 130, 200 + (i % 3) * 12, s_hill, 0, t_scenery));
  level.set_scroll(1, 0.5f);
  // The remainder scatters the heights in a repeatable way: 80, 117, 84 and so on, always below
  // 150.
  for (int i = 0; i < 12; ++i) level.add_object(1, record(40 + i * 90, 80 + (i * 37) % 70, s_cloud, 0, t_scenery));
  level.set_scroll(2, 1.0f);
  constexpr int width_in_tiles = 60;
  for (int i = 0; i < width_in_tiles; ++i) {
    // The surface is at 288 for columns 0 to 6, at 256 for 7 to 13, then 288 again.
    const int top = 288 - ((i / 7) % 2) * 32;  // steps up and down every seven tiles
    level.add_object(2, record(i * 32, top, s_tile, 1, t_ground));
    // Soil fills each column down to 384: two tiles under a surface at 288, three under one at
    // 256.
    for (int y = top + 32; y < 384; y += 32) level.add_object(2, record(i * 32, y, s_tile, 0, t_ground));
    if (i % 4 == 2) level.add_object(2, record(i * 32 + 16, top - 30, s_gem, i % 4, t_gem));
  }
  // Layers count from 1 here, while add_object and set_scroll count planes from 0, so 3 is the
  // ground plane filled above.
  level.set_object_layer(3);
  level.set_start(100, 200);

  vidrane::SpriteWriter figure;
  for (int f = 0; f < 4; ++f) {
    // Odd frames spread the legs by 3 pixels each way, to columns 1 to 3 and 12 to 14, still
    // inside the 16; even frames keep them together.
    const int stride = (f % 2) ? 3 : 0;
    figure.add_frame(16, 24, -8, -24, shape(16, 24, runner, [&](int x, int y) {
                       if (y < 8) return (x - 8) * (x - 8) + (y - 4) * (y - 4) <= 12;  // head
                       if (y < 17) return x >= 4 && x < 12;                         // body
                       return (x >= 4 - stride && x < 7 - stride) || (x >= 9 + stride && x < 12 + stride);
                     }));
  }

  level_path = folder + "/demo.lvl";
  sprite_path = folder + "/runner.spr";
  // The figure is saved only if the level was; both paths are set either way.
  return level.save(level_path, error) && figure.save(sprite_path, error);
}

}  // namespace demo
