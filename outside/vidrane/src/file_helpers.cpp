/*
 * Completes file names and writes whole files for the library's formats.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bytes.h"

namespace vidrane {

std::string with_extension(const char* name, const char* ext) {
  std::string s = name ? name : "";
  const std::size_t cut = s.find_last_of("/\\");
  const std::size_t dot = s.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/c" gets the extension, "a/c.x" keeps its
  // own.
  if (dot == std::string::npos || (cut != std::string::npos && dot < cut)) s += ext;
  return s;
}

bool save_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs even after a short write, and its failure counts too, since buffered bytes may be
  // written only then.
  if (std::fclose(f) != 0 || !ok) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace vidrane
