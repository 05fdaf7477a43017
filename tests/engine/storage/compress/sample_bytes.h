// Input buffers the coder tests share: repeating text and seeded random bytes.
#pragma once
#include <cstddef>
#include <random>
#include <vector>

#include "korvel_Compress.h"

inline std::vector<BYTE> RandomData(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<BYTE> v(n);
  for (BYTE& b : v) b = static_cast<BYTE>(gen());
  return v;
}

inline std::vector<BYTE> TextData(size_t n) {
  static const char words[] = "the hero walks the rope over the swamp and ";
  std::vector<BYTE> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<BYTE>(words[i % (sizeof words - 1)]);
  return v;
}
