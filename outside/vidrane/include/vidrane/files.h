// The one way the library reads a file: by name, as a whole. Programs that keep their
// data somewhere else (mounted volumes) plug in a reader of their own.
#pragma once
#include "vidrane/api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vidrane VIDRANE_API {

// Reads the whole named file into bytes; false with a readable reason in error when it cannot.
using FileReader = bool (*)(const char* name, std::vector<std::uint8_t>& bytes, std::string& error);

// Null restores the disk reader.
void set_file_reader(FileReader reader);

// Reads through the current reader.
bool read_file(const char* name, std::vector<std::uint8_t>& bytes, std::string& error);

// The disk reader: backslashes are folder separators and a name that is not found as
// written is looked up without regard to case. Files above max_file_size are refused.
bool read_disk_file(const char* name, std::vector<std::uint8_t>& bytes, std::string& error);

constexpr std::size_t max_file_size = std::size_t{256} << 20;

}  // namespace vidrane
