/*
 * Builds small levels in memory and finds records in a loaded level by type and place. A test
 * passes its pieces to MakeLevel, then hands the result to LookThroughMap, which needs a running
 * game because it works on the global map and collision maps.
 */
#include "map_test_support.h"

#include <cstdint>

#include "base/globals.h"
#include "frontend/map.h"
#include "vidrane/cmanager.h"
#include "vidrane/level_writer.h"
#include "vidrane/sprite_writer.h"

namespace map_test {

std::unique_ptr<Level> MakeLevel(const std::vector<Piece>& pieces) {
  vidrane::SpriteWriter block;
  const std::vector<std::uint32_t> pixels(100, 0xff808080u);
  // The -5 offsets centre the block: a piece at (100, 100) covers 95 to 104 both ways.
  for (int f = 0; f < 12; ++f) block.add_frame(10, 10, -5, -5, pixels);
  vidrane::LevelWriter writer;
  writer.set_start(5, 5);
  const int sprite = writer.add_sprite("block", block);
  for (const Piece& p : pieces) {
    Lobject o{};
    o.x = p.x;
    o.y = p.y;
    o.sprite = static_cast<std::uint16_t>(sprite);
    o.frame = static_cast<std::uint16_t>(p.frame);
    o.type = Lobject::type_word(writer.add_type(p.type), true, p.locked);
    o.status = static_cast<std::uint16_t>(p.flags);
    o.param = static_cast<std::uint16_t>(p.param);
    writer.add_object(1, o);
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  auto level = std::make_unique<Level>();
  // Order matters: the writer fills the bytes that the loader then reads. Failure of either gives
  // null, and the error text is dropped.
  if (!writer.bytes(bytes, error) || !level->load_bytes("test", bytes.data(), bytes.size())) return nullptr;
  return level;
}

void LookThroughMap(Level& level) {
  ResetCollisionMaps();
  for (Cmanager* map : {g_lpPlatformMap, g_lpActorMap}) PlaceCollisionMap(map, 0.0, 0.0);
  // Must come before the look, which builds the entrances and paths through the map.
  g_lpMap->RegisterWith(level);
  level.look_at(0, 0, 320, 200, "123456789", 0, 0);
}

int FindEntrance(Level& level, int entry) {
  const int type = level.typenum("Entrance");
  // Starts at 1, which leaves 0 free to mean not found.
  for (int n = 1; n < level.size; ++n)
    if (level[n].type_number() == type && level[n].frame == entry) return n;
  return 0;
}

int FindAt(Level& level, const char* typeName, int x, int y) {
  const int type = level.typenum(typeName);
  for (int n = 1; n < level.size; ++n)
    if (level[n].type_number() == type && level[n].x == x && level[n].y == y) return n;
  return 0;
}

}  // namespace map_test
