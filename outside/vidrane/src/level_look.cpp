/*
 * Finds the records in a view and runs their builders. bregister ties a builder to the types whose
 * names match a mask. look_at takes the wanted planes in the order given, and look_plane passes
 * each active record that meets the view to its type's builder through Buildable's static members.
 * m_visible collects the record numbers and ends with 0. Loading drops the builders, so register
 * them after it.
 */
#include <cmath>

#include "lower.h"
#include "vidrane/buildable.h"
#include "vidrane/check.h"
#include "vidrane/level.h"

namespace {

// '*' matches any run of characters, '?' one character; case is ignored.
bool matches(const char* mask, const char* text) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*text) {
    if (*mask == '*') {
      star = mask++;
      resume = text;
    } else if (*mask && (*mask == '?' || vidrane::lower(*mask) == vidrane::lower(*text))) {
      ++mask;
      ++text;
    } else if (star) {
      // The last star takes in one more character and matching restarts behind it: "*ab" fits
      // "aab" on the second try.
      mask = star + 1;
      text = ++resume;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

}  // namespace

int Level::bregister(const char* mask, Buildable& builder) {
  if (!mask) return 0;
  int matched = 0;
  for (int t = 1; t < types(); ++t) {
    if (matches(mask, m_types[static_cast<std::size_t>(t)].c_str())) {
      // A later registration replaces an earlier one for the same type.
      m_builders[static_cast<std::size_t>(t)] = &builder;
      ++matched;
    }
  }
  return matched;
}

void Level::look_at(int x, int y, int w, int h, const char* planes, int scroll_x, int scroll_y) {
  // A builder that looks again would pull the records from under the look in progress.
  if (!VIDRANE_CHECK(!m_looking, "Level::look_at: called again from a builder; ignored")) return;
  m_looking = true;
  m_visible.clear();
  org_x = -x;
  org_y = -y;
  bool seen[max_planes] = {};
  for (const char* c = planes ? planes : ""; *c; ++c) {
    if (*c < '1' || *c > '9') continue;
    const int p = *c - '1';
    // A plane named twice, as in "11", is looked at once, so its builders do not run again.
    if (seen[p]) continue;
    seen[p] = true;
    if (m_used[p]) look_plane(p, x, y, w, h, scroll_x, scroll_y);
  }
  m_visible.push_back(0);
  m_looking = false;
}

void Level::look_atno(int x, int y, int w, int h, const char* planes) { look_at(x, y, w, h, planes, 0, 0); }

void Level::look_atno(int, int x, int y, int w, int h, const char* planes) { look_at(x, y, w, h, planes, 0, 0); }

void Level::look_plane(int p, int x, int y, int w, int h, int scroll_x, int scroll_y) {
  const Plane& pl = plane[p][active[p]];
  // With scroll 0.5 and x 101 the plane is viewed from 50; with scroll_x 0 the factor is ignored.
  const long long px = scroll_x ? static_cast<long long>(std::trunc(static_cast<double>(x) * pl.scroll)) : x;
  const long long py = scroll_y ? static_cast<long long>(std::trunc(static_cast<double>(y) * pl.scroll)) : y;
  // Set before the builders run, so they see the origin of their own plane.
  org_x = static_cast<int>(-px);
  org_y = static_cast<int>(-py);
  if (w <= 0 || h <= 0 || pl.count <= 0) return;
  const long long r = px + w, b = py + h;
  // Edges are half open: a box whose right edge equals px lies outside.
  auto meets = [&](int n) {
    const Box& k = m_boxes[static_cast<std::size_t>(n)];
    return k.l < r && k.r > px && k.t < b && k.b > py;
  };
  const int end = pl.first + pl.count;
  for (int n = pl.first; n < end; ++n) {
    Lobject& rec = m_records[static_cast<std::size_t>(n)];
    if (!rec.is_active() || !meets(n)) continue;
    const int t = rec.type_number();
    Buildable* builder = t < types() ? m_builders[static_cast<std::size_t>(t)] : nullptr;
    if (!builder) continue;
    Buildable::bo = &rec;
    Buildable::bo_num = n;
    Buildable::bo_master = this;
    Buildable::bo_spr = &sprite_of(rec);
    Buildable::bo_mustupdate = 0;
    builder->builder();
    if (Buildable::bo_mustupdate) refresh(n);
  }
  // A second pass, because builders may have moved records. It also lists inactive records and
  // those without a builder.
  for (int n = pl.first; n < end; ++n)
    if (meets(n)) m_visible.push_back(static_cast<std::uint16_t>(n));
}
