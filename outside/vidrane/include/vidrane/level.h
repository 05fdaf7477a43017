// A level: planes of placed object records with their scroll factors, the level's own
// sprites, its type names, a start point, and the builders that bring records to life.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vidrane/lobject.h"
#include "vidrane/sprite.h"

class Buildable;

// One plane of a level: its records are the numbers first .. first + count - 1, of which
// the last `reserved` (from first_reserved on) are spare records the game fills at run time.
struct VIDRANE_API Plane {
  float scroll;        // scroll factor against the view
  int first;           // number of the first record, 0 when the plane has none
  int count;
  int first_reserved;  // 0 when the plane reserves none
  int reserved;
};

class VIDRANE_API Level {
 public:
  static constexpr int max_sx = 8192;  // coordinates lie in 0 .. max_sx - 1
  static constexpr int max_sy = 8192;
  static constexpr int max_planes = 9;    // named '1' to '9', index 0 to 8
  static constexpr int max_variants = 1;  // plane[p][active[p]] is the plane in use
  static constexpr int max_types = Lobject::max_type + 1;
  static constexpr int max_objects = 65536;
  static constexpr int max_name = 64;

  using LoadProgress = void (*)(int percent);

  // The level's own sprites, numbered from 1; number 0 is no sprite.
  class Levsprite {
   public:
    Levsprite() = default;
    ~Levsprite();
    Levsprite(const Levsprite&) = delete;
    Levsprite& operator=(const Levsprite&) = delete;
    // Sprite n; an empty sprite for 0 and (after a reported check) for a number it lacks.
    Sprite& soper(int n);
    int count() const { return m_count; }  // numbers 0 .. count - 1
    void reset(int count);

   private:
    Sprite* m_sprites = nullptr;
    int m_count = 0;
  };

  Level();
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // Loads the named level file (".lvl" is added to a name without an extension). planes
  // names the planes to use ("123456789"); progress, when given, hears how far it is.
  // 1 on success; 0 with error() set, the level then being empty.
  int load(const char* key, const char* planes = "123456789", LoadProgress progress = nullptr);
  int load_bytes(const char* key, const void* data, std::size_t size, const char* planes = "123456789",
                 LoadProgress progress = nullptr);
  const char* error() const { return m_error.c_str(); }

  // Record obj_num, 0 < obj_num < size. Any other number is reported and gets a scratch record.
  Lobject& operator[](int obj_num);
  // Number of a type name, matched without regard to case; 0 when the level has no such type.
  int typenum(const char* type_name) const;
  const char* type_name(int number) const;
  int types() const { return static_cast<int>(m_types.size()); }
  // Takes the changed record into account (its box, its activity); 0 means every record.
  void update(int obj_num);
  // Makes builder the builder of every type whose name matches mask ('*' any run, '?' one
  // character; case is ignored). Returns the number of types matched.
  int bregister(const char* mask, Buildable& builder);

  // Looks at the area (x, y, w, h) of the named planes ("1" .. "9", repeats count once).
  // With scroll_x / scroll_y set, x / y are view coordinates scaled by each plane's factor.
  // For each plane in turn: every active record of a registered type whose box meets the
  // area is built, then the records whose box meets the area join the visible list.
  // The plane's origin (for Screen::origin) is left in org_x, org_y.
  void look_at(int x, int y, int w, int h, const char* planes, int scroll_x, int scroll_y);
  // look_at with level coordinates taken as they are.
  void look_atno(int x, int y, int w, int h, const char* planes);
  // The same look for callers that pass a leading word before the area; the word is
  // carried for them and changes nothing (they pass 0).
  void look_atno(int lead, int x, int y, int w, int h, const char* planes);
  // The visible list of the last look: record numbers ended by 0.
  const std::uint16_t* visible() const { return m_visible.data(); }

  float scroll_factor(int plane_index) const;
  Plane& object_plane() { return plane[1][active[1]]; }

  // Read and written by the game.
  int size;                 // records 0 .. size - 1; record 0 is no object
  Lobject* objects;
  char name[max_name];
  int start_x;
  int start_y;
  int object_layer;         // name digit (1 to 9) of the plane the game's objects are drawn with
  Plane plane[max_planes][max_variants];
  int active[max_planes];
  int org_x;                // origin of the last plane looked at
  int org_y;
  Levsprite sprites;

 private:
  struct Box {
    long long l, t, r, b;  // level pixels, right and bottom excluded
  };
  void clear();
  int refuse(const std::string& reason);
  void refresh(int obj_num);
  Sprite& sprite_of(const Lobject& record);
  void look_plane(int p, int x, int y, int w, int h, int scroll_x, int scroll_y);

  std::vector<Lobject> m_records;
  std::vector<Box> m_boxes;
  std::vector<std::string> m_types;             // by number; 0 is no type
  std::vector<std::pair<std::string, int>> m_lookup;  // lower-case name to number, sorted
  std::vector<Buildable*> m_builders;  // per type number
  std::vector<std::uint16_t> m_visible;
  bool m_used[max_planes] = {};
  bool m_looking = false;
  Lobject m_scratch{};
  std::string m_error;
};
