// A collision map: cells of owner numbers over a Screen, written from the opaque pixels of
// sprite frames and asked at a point or under a frame.
#pragma once
#include "vidrane/api.h"

class Buildable;
class Screen;
class Sprite;

class VIDRANE_API Cmanager {
 public:
  static constexpr int max_owners = 255;

  explicit Cmanager(const char* name = "cmanager");
  ~Cmanager() = default;
  Cmanager(const Cmanager&) = delete;
  Cmanager& operator=(const Cmanager&) = delete;

  // The map works on screen (which must be set up); at most owners (1 to 255) per reset.
  int init(Screen& screen, int owners, const char* name);
  // Empties the map: no cells, no owners.
  void reset();
  // Cell of level point (x, y) = (x + ox, y + oy), as Screen::origin.
  void origin(int ox, int oy);
  // Enters the frame's opaque pixels with the owner. 0 when the map is not set up, the
  // owner is null or the map already holds its most owners.
  int write(int x, int y, const Sprite& sprite, int frame, int mode, Buildable* owner, int flags);
  // The owner at a level point, null outside the map or where nothing was written.
  Buildable* check(int x, int y) const;
  // The owners under the frame's opaque pixels, in the order they were first written,
  // ended by null. The list stays valid until the next check of this map.
  Buildable** check(int x, int y, const Sprite& sprite, int frame, int mode);

  const char* name() const { return m_name; }
  int owners() const { return m_count; }
  Screen* screen() const { return m_screen; }

 private:
  Screen* m_screen = nullptr;
  int m_limit = 0;
  int m_count = 0;
  char m_name[32] = {};
  Buildable* m_owner[max_owners] = {};
  Buildable* m_list[max_owners + 1] = {};
};
