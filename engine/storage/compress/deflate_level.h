// The zlib level of each compression level index.
#pragma once

namespace qelCompressInternal {

inline constexpr int DeflateLevel[] = {0, 1, 3, -1, 8, 9};

// A level zlib refuses, for indexes that name none: streams set up with it fail.
inline constexpr int kNoZlibLevel = 100;

inline int ZlibLevelOfIndex(int index) {
  return index >= 0 && index < static_cast<int>(sizeof DeflateLevel / sizeof DeflateLevel[0])
             ? DeflateLevel[index]
             : kNoZlibLevel;
}

}  // namespace qelCompressInternal
