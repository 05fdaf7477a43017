// Writing and reading 32-bit pictures as PNG files, so a frame can be looked at.
#pragma once
#include "platform/api.h"
#include <cstdint>
#include <string>
#include <vector>

namespace plat PLATFORM_API {

// Pixels are 0xAARRGGBB, row after row from the top. The alpha byte is kept.
bool SavePng(const std::string& path, const std::uint32_t* pixels, int width, int height);
// Reads a PNG into the same layout; false for a missing or bad file.
bool LoadPng(const std::string& path, std::vector<std::uint32_t>& pixels, int& width, int& height);

}  // namespace plat
