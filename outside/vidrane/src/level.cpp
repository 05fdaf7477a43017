/*
 * Keeps a level's records, their boxes and the lookups over them. clear builds the empty level, in
 * which index 0 of records, sprites, types and builders is a placeholder meaning none. m_boxes
 * runs parallel to m_records: after a record's position, sprite or frame changes, update must run,
 * or look_plane tests the old box.
 */
#include "vidrane/level.h"

#include <algorithm>
#include <cstring>

#include "lower.h"
#include "vidrane/check.h"

Level::Levsprite::~Levsprite() { delete[] m_sprites; }

void Level::Levsprite::reset(int count) {
  delete[] m_sprites;
  // At least one slot, so that soper has slot 0 to fall back on.
  m_count = std::max(count, 1);
  m_sprites = new Sprite[m_count];
}

Sprite& Level::Levsprite::soper(int n) {
  static Sprite none;
  if (!m_sprites) return none;
  if (n > 0 && n < m_count) return m_sprites[n];
  VIDRANE_CHECK(n == 0, "Levsprite::soper: the level has no sprite of that number");
  return m_sprites[0];  // slot 0 stays empty
}

Level::Level() : name{} { clear(); }

Level::~Level() = default;

void Level::clear() {
  m_records.assign(1, Lobject{});
  m_boxes.assign(1, Box{0, 0, 0, 0});
  objects = m_records.data();
  size = 1;
  start_x = start_y = 0;
  object_layer = 0;
  for (int p = 0; p < max_planes; ++p) {
    for (Plane& v : plane[p]) v = Plane{1.0f, 0, 0, 0, 0};
    active[p] = 0;
    m_used[p] = false;
  }
  org_x = org_y = 0;
  sprites.reset(1);
  m_types.assign(1, std::string());
  m_lookup.clear();
  m_builders.assign(1, nullptr);
  m_visible.assign(1, 0);
}

Lobject& Level::operator[](int obj_num) {
  if (VIDRANE_CHECK((obj_num>0)&&(obj_num<size), "Level::operator[]: no record of that number"))
    return m_records[static_cast<std::size_t>(obj_num)];
  // Wiped at each bad access, so values written through an earlier bad reference do not show up
  // again.
  m_scratch = Lobject{};
  return m_scratch;
}

int Level::typenum(const char* type_name) const {
  if (!type_name) return 0;
  const std::string key = vidrane::lower(type_name);
  // Type numbers start at 1, so (key, 0) sorts just before the entry with that name and
  // lower_bound lands on it.
  auto it = std::lower_bound(m_lookup.begin(), m_lookup.end(), std::make_pair(key, 0));
  return (it != m_lookup.end() && it->first == key) ? it->second : 0;
}

const char* Level::type_name(int number) const {
  return (number > 0 && number < types()) ? m_types[static_cast<std::size_t>(number)].c_str() : "";
}

float Level::scroll_factor(int plane_index) const {
  if (!VIDRANE_CHECK(plane_index >= 0 && plane_index < max_planes, "Level::scroll_factor: planes are 0 to 8"))
    return 1.0f;
  return plane[plane_index][active[plane_index]].scroll;
}

Sprite& Level::sprite_of(const Lobject& record) {
  // Tested here first, so a number out of range gives the empty sprite without a failed check.
  return record.sprite < sprites.count() ? sprites.soper(record.sprite) : sprites.soper(0);
}

void Level::refresh(int n) {
  const Lobject& r = m_records[static_cast<std::size_t>(n)];
  const Frame* f = sprite_of(r).frame_at(r.frame);
  const long long x = r.x, y = r.y;
  // With x 100, left -8 and right 8 the box covers columns 92 to 107. Without a drawable frame it
  // is one pixel, because an empty box on the view's left or top edge would fail look_plane's
  // test.
  if (f && f->width && f->height)
    m_boxes[static_cast<std::size_t>(n)] = Box{x + f->left, y + f->top, x + f->right, y + f->bottom};
  else
    m_boxes[static_cast<std::size_t>(n)] = Box{x, y, x + 1, y + 1};  // a point
}

void Level::update(int obj_num) {
  if (obj_num == 0) {
    for (int n = 1; n < size; ++n) refresh(n);
    return;
  }
  if (VIDRANE_CHECK((obj_num>0)&&(obj_num<size), "Level::update: no record of that number")) refresh(obj_num);
}
