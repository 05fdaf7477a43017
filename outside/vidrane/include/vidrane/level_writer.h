// Builds level files. Records are numbered from 1 in the order they are added; the records
// of one plane must be added together, its reserve last.
#pragma once
#include "vidrane/api.h"
#include <cstdint>
#include <string>
#include <vector>

#include "vidrane/lobject.h"

namespace vidrane VIDRANE_API {

class SpriteWriter;

class VIDRANE_API LevelWriter {
 public:
  LevelWriter();
  void set_start(int x, int y);
  void set_object_layer(int layer);              // name digit 1 to 9
  void set_scroll(int plane_index, float factor);  // plane index 0 to 8
  int add_type(const std::string& name);           // its number, from 1
  int add_sprite(const std::string& name, const SpriteWriter& sprite);  // its number, from 1
  int add_sprite_bytes(const std::string& name, const std::vector<std::uint8_t>& file);
  int add_object(int plane_index, const Lobject& record);  // its number
  // count blank, inactive records that end the plane; the number of the first.
  int add_reserve(int plane_index, int count);

  bool bytes(std::vector<std::uint8_t>& out, std::string& error) const;
  bool save(const std::string& path, std::string& error) const;

 private:
  struct PlaneData {
    float scroll = 1.0f;
    std::vector<int> numbers;
    int reserved = 0;
  };
  int m_start_x = 0;
  int m_start_y = 0;
  int m_layer = 2;
  PlaneData m_planes[9];
  std::vector<std::string> m_types;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> m_sprites;
  std::vector<Lobject> m_records;
  std::string m_error;
};

}  // namespace vidrane
