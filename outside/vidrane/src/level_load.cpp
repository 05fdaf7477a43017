/*
 * Loads a level by name: read_file fetches the bytes and load_bytes parses them.
 */
#include "bytes.h"
#include "vidrane/files.h"
#include "vidrane/level.h"

int Level::load(const char* key, const char* planes, LoadProgress progress) {
  const std::string file = vidrane::with_extension(key, ".lvl");
  std::vector<std::uint8_t> bytes;
  std::string reason;
  // A null or empty key skips the reading; load_bytes then refuses it with its own reason.
  if (key && *key && !vidrane::read_file(file.c_str(), bytes, reason)) {
    load_bytes(key, nullptr, 0, planes);  // keeps the name, empties the level
    m_error = std::string("level \"") + name + "\": " + reason;
    return 0;
  }
  return load_bytes(key, bytes.data(), bytes.size(), planes, progress);
}
