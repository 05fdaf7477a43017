// The benchmark's data set: planned from one seed, so that every run reads the
// same names and the same bytes.
#include "data_set.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace volbench {
namespace {

// splitmix64: small, fast and good enough for test data.
struct Rng {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The top 53 bits of a draw, scaled by 2^-53, give a double from 0 up to but not including 1.
  // MakeText relies on that to keep its word index inside the list.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Scales the upper 32 bits of a draw to 0..n-1 with a multiply and a shift, without a division:
  // an upper half of 0x80000000 with n = 10 gives 5.
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32); }
  // Spread evenly over the logarithm: as many files of 1 to 2 KB as of 8 to 16 KB.
  double LogUniform(double low, double high) { return low * std::pow(high / low, Unit()); }
};

// A vocabulary of made-up words, the same on every run.
const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = [] {
    static const char* const syllables[] = {"ka", "to", "ren", "mi", "zo", "vel", "an", "dor", "sku", "li",
                                            "pe", "ga", "nor", "bi", "ost", "ur", "fen", "ha", "qui", "so"};
    // A generator of its own with a fixed seed, so the vocabulary depends neither on the data
    // set's seed nor on which item asks for it first.
    Rng rng{0x0DDBA11};
    std::vector<std::string> list;
    for (int i = 0; i < 600; ++i) {
      std::string word;
      // One to three syllables; repeated words are not filtered out.
      for (std::uint32_t n = 1 + rng.Below(3); n > 0; --n) word += syllables[rng.Below(20)];
      list.push_back(word);
    }
    return list;
  }();
  return words;
}

// Settings and dialogue: a few words used very often, many seldom.
void MakeText(Rng& rng, std::string& out, std::size_t size) {
  const auto& words = Words();
  auto word = [&]() -> const std::string& {
    double u = rng.Unit();
    // Cubing pulls the index towards the front: u = 0.5 gives 0.125 * 600 = 75, so half of the
    // draws land in the first 75 words.
    return words[static_cast<std::size_t>(u * u * u * static_cast<double>(words.size()))];
  };
  char number[16];
  while (out.size() < size) {
    // Of ten shapes, 0 is a section heading, 1 to 5 are settings (1 and 2 with numbers below 100,
    // the others below 100000), and 6 to 9 are sentences of 3 to 11 words.
    const std::uint32_t shape = rng.Below(10);
    if (shape == 0) {
      out += "\n[" + word() + " " + word() + "]\n";
    } else if (shape < 6) {
      out += word() + "_" + word() + " = ";
      std::snprintf(number, sizeof number, "%u", rng.Below(shape < 3 ? 100 : 100000));
      out += number;
      out += "\n";
    } else {
      for (std::uint32_t n = 3 + rng.Below(9); n > 0; --n) out += word() + (n > 1 ? " " : ".\n");
    }
  }
  // The last line usually runs past the size, so it is cut, possibly in mid-word.
  out.resize(size);
}

// Pictures: rows of colour runs, each row much like the one above it.
void MakeRepetitive(Rng& rng, std::string& out, std::size_t size) {
  const std::size_t width = 64 + rng.Below(257);
  std::string row;
  while (row.size() < width) row.append(1 + rng.Below(16), static_cast<char>(rng.Below(32)));
  row.resize(width);
  while (out.size() < size) {
    // Up to four bytes change per row, and the changes stay in the row for those that follow, so
    // the picture drifts slowly away from its first row.
    for (std::uint32_t n = rng.Below(5); n > 0; --n) row[rng.Below(static_cast<std::uint32_t>(width))] = static_cast<char>(rng.Below(256));
    out += row;
  }
  out.resize(size);
}

// Sounds and packed pictures: nothing for deflate to find.
void MakeRandom(Rng& rng, std::string& out, std::size_t size) {
  out.resize(size);
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t bits = rng.Next();
    // The last draw may be used only in part: with size 20, the step at i = 16 copies 4 bytes.
    std::memcpy(&out[i], &bits, size - i < 8 ? size - i : 8);
  }
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Text: return "text";
    case Kind::Repetitive: return "repetitive";
    case Kind::Random: return "random";
  }
  return "?";
}

std::vector<Item> PlanItems(const DataSetShape& shape, const std::string& folder) {
  // One generator serves the whole plan, three draws per item: size band, size, kind. Adding or
  // reordering a draw changes every later item.
  Rng rng{shape.seed};
  std::vector<Item> items(shape.files);
  std::vector<double> raw(shape.files);
  double sum = 0;
  for (std::size_t i = 0; i < shape.files; ++i) {
    const double u = rng.Unit();
    // 85% small, 14% medium and 1% large files, before scaling.
    raw[i] = u < 0.85 ? rng.LogUniform(256, 16384) : u < 0.99 ? rng.LogUniform(16384, 262144)
                                                               : rng.LogUniform(524288, 3145728);
    sum += raw[i];
    const double k = rng.Unit();
    items[i].kind = k < 0.45 ? Kind::Text : k < 0.75 ? Kind::Repetitive : Kind::Random;
  }
  static const char* const tops[] = {"text", "gfx", "snd"};
  static const char* const stems[] = {"note", "tile", "clip"};
  static const char* const kinds[] = {"ini", "spr", "wav"};
  for (std::size_t i = 0; i < shape.files; ++i) {
    Item& item = items[i];
    // Scales the raw sizes to the wanted total: if they sum to twice totalBytes, a raw 4096
    // becomes 2048. Rounding and the minimum of 16 bytes make the total approximate.
    const double scaled = std::round(raw[i] * static_cast<double>(shape.totalBytes) / sum);
    item.size = scaled < 16 ? 16 : static_cast<std::uint32_t>(scaled);
    // The kind indexes the three tables above, so their order must follow the enum's.
    const int k = static_cast<int>(item.kind);
    char set[16], name[32];
    std::snprintf(set, sizeof set, "set%02u", static_cast<unsigned>(i % 13));
    std::snprintf(name, sizeof name, "%s%04u.%s", stems[k], static_cast<unsigned>(i), kinds[k]);
    // Item 15, if random, becomes snd\set02\clip0015.wav, since 15 % 13 = 2. The item's index in
    // the name keeps names distinct.
    item.alias = std::string(tops[k]) + "\\" + set + "\\" + name;
    item.zipName = std::string(tops[k]) + "/" + set + "/" + name;
    item.diskPath = folder + "/" + item.zipName;
  }
  return items;
}

std::string MakeContent(const Item& item, std::uint64_t seed, std::size_t index) {
  // Each item has its own generator, so its bytes don't depend on which items were made before it.
  // The + 1 keeps item 0 from starting at the bare seed, where PlanItems starts.
  Rng rng{seed ^ (0x100000001B3ull * (index + 1))};
  std::string out;
  out.reserve(item.size + 64);
  switch (item.kind) {
    case Kind::Text: MakeText(rng, out, item.size); break;
    case Kind::Repetitive: MakeRepetitive(rng, out, item.size); break;
    case Kind::Random: MakeRandom(rng, out, item.size); break;
  }
  return out;
}

}  // namespace volbench
