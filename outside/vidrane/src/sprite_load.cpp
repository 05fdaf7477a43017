/*
 * Loads a sprite from its .spr file by passing the bytes to load_bytes; a null or empty key skips
 * the disk and is left for load_bytes to report.
 */
#include <cstdio>
#include <cstring>

#include "bytes.h"
#include "vidrane/files.h"
#include "vidrane/sprite.h"

int Sprite::load(const char* key) {
  const std::string file = vidrane::with_extension(key, ".spr");
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (key && *key && !vidrane::read_file(file.c_str(), bytes, reason)) {
    load_bytes(key, nullptr, 0);  // keeps the name, empties the sprite
    std::snprintf(m_error, sizeof m_error, "sprite \"%s\": %s", name, reason.c_str());
    return 0;
  }
  return load_bytes(key, bytes.data(), bytes.size());
}
