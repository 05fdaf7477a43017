/*
 * Maps screen cells back to the Buildables that wrote them. init binds a screen and empties the
 * map; write gives each new owner the next number from 1 and stamps the frame with it; both check
 * calls turn numbers found on the screen back into owners through m_owner.
 */
#include "vidrane/cmanager.h"

#include <cstdio>

#include "vidrane/check.h"
#include "vidrane/screen.h"

Cmanager::Cmanager(const char* name) { std::snprintf(m_name, sizeof m_name, "%s", name ? name : ""); }

int Cmanager::init(Screen& screen, int owners, const char* name) {
  if (name) std::snprintf(m_name, sizeof m_name, "%s", name);
  if (!VIDRANE_CHECK(screen.ready(), "Cmanager::init: the screen is not set up")) return 0;
  // A bad limit is reported and then clamped, so owners 0 becomes 1 and init still succeeds.
  if (!VIDRANE_CHECK(owners >= 1 && owners <= max_owners, "Cmanager::init: owners must be 1 to 255")) {
    owners = owners < 1 ? 1 : max_owners;
  }
  m_screen = &screen;
  m_limit = owners;
  reset();
  return 1;
}

// Screen and count are cleared together, since a number left on the screen would later name a
// different owner.
void Cmanager::reset() {
  m_count = 0;
  m_list[0] = nullptr;
  if (m_screen) m_screen->clear();
}

void Cmanager::origin(int ox, int oy) {
  if (m_screen) m_screen->origin(ox, oy);
}

int Cmanager::write(int x, int y, const Sprite& sprite, int frame, int /*mode*/, Buildable* owner,
                    int /*flags*/) {
  if (!m_screen || !owner) return 0;
  int number = 0;
  // Owners usually write several frames in a row: look from the newest.
  for (int i = m_count - 1; i >= 0; --i) {
    if (m_owner[i] == owner) {
      number = i + 1;
      break;
    }
  }
  if (!number) {
    if (!VIDRANE_CHECK(m_count < m_limit, "Cmanager::write: the map holds its most owners; the frame is left out"))
      return 0;
    m_owner[m_count++] = owner;
    number = m_count;
  }
  m_screen->stamp(x, y, sprite, frame, static_cast<std::uint32_t>(number));
  return 1;
}

Buildable* Cmanager::check(int x, int y) const {
  if (!m_screen) return nullptr;
  const int cell = m_screen->check(x, y, 0xff);
  return (cell >= 1 && cell <= m_count) ? m_owner[cell - 1] : nullptr;
}

Buildable** Cmanager::check(int x, int y, const Sprite& sprite, int frame, int /*mode*/) {
  int n = 0;
  if (m_screen && m_count) {
    bool seen[256] = {};
    m_screen->mark_under(x, y, sprite, frame, seen);
    // Walking the numbers lists each owner once, in order of first write. The list is a member, so
    // the next call overwrites it.
    for (int i = 1; i <= m_count; ++i)
      if (seen[i]) m_list[n++] = m_owner[i - 1];
  }
  m_list[n] = nullptr;
  return m_list;
}
