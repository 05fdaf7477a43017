// Saving shown frames as PNG files.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/png.h"
#include "video_state.h"

namespace {

// The file name for frame number n: "%d" in the pattern becomes n.
std::string frame_file(const std::string& pattern, long long n) {
  const std::size_t at = pattern.find("%d");
  if (at == std::string::npos) return pattern;
  return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

// Written beside its place and renamed, so that a reader never sees half a picture.
bool save_picture(const std::string& path, const std::uint32_t* pixels) {
  const std::string part = path + ".part";
  if (!plat::SavePng(part, pixels, Video::width, Video::height)) {
    std::remove(part.c_str());
    return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

}  // namespace

bool Video::save_frame(const char* path) {
  if (!path || !*path) return false;
  return save_picture(path, shown_frame());
}

namespace vidrane::detail {

void save_requested_frame(const VideoState& state) {
  static const char* pattern = std::getenv("ZEMBRA_SAVE_FRAME");
  static const long long limit = [] {
    const char* count = std::getenv("ZEMBRA_SAVE_FRAME_COUNT");
    return count && *count ? std::atoll(count) : -1;
  }();
  static long long saved = 0;
  static bool complained = false;
  if (!pattern || !*pattern || (limit >= 0 && saved >= limit)) return;
  ++saved;
  const std::string path = frame_file(pattern, saved);
  if (!save_picture(path, state.shown.data()) && !complained) {
    complained = true;
    std::fprintf(stderr, "vidrane: cannot save the frame to %s\n", path.c_str());
  }
}

}  // namespace vidrane::detail
