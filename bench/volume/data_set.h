// The files that the volume benchmark reads: a deterministic mix of many small
// and a few large files, text-like, repetitive (sprite-like) and random (sound-like).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace volbench {

enum class Kind { Text, Repetitive, Random };

struct Item {
  std::string alias;     // as the engine looks names up: backslashes
  std::string zipName;   // as a zip stores names: slashes
  std::string diskPath;  // absolute, below the data set's folder
  Kind kind = Kind::Text;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;  // CRC-32 of the bytes, filled when the content is made
};

struct DataSetShape {
  std::size_t files;
  std::uint64_t totalBytes;  // the sizes are scaled to about this sum
  std::uint64_t seed;
};

// About 2,000 files and 50 MB; the smoke set is 20 files of about 400 KB.
constexpr DataSetShape kFullShape{2000, 50ull << 20, 0x5EEDC0DE};
constexpr DataSetShape kSmokeShape{20, 400ull << 10, 0x5EEDC0DE};

// Names, kinds and sizes, with disk paths below folder; no content yet.
std::vector<Item> PlanItems(const DataSetShape& shape, const std::string& folder);

// The bytes of an item: the same for the same shape, index and plan on every run.
std::string MakeContent(const Item& item, std::uint64_t seed, std::size_t index);

const char* KindName(Kind kind);

}  // namespace volbench
