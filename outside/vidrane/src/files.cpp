/*
 * Reads whole files into memory through a replaceable reader. read_file empties the output and
 * refuses a missing name, then hands over to g_reader, which is read_disk_file unless
 * set_file_reader installed another.
 */
#include "vidrane/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "bytes.h"
#include "platform/files.h"

namespace vidrane {
namespace {

FileReader g_reader = read_disk_file;

}  // namespace

// Null brings back the disk reader, so read_file can call g_reader without a test.
void set_file_reader(FileReader reader) { g_reader = reader ? reader : read_disk_file; }

bool read_file(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  bytes.clear();
  if (!name || !*name) {
    error = "no file name";
    return false;
  }
  return g_reader(name, bytes, error);
}

bool read_disk_file(const char* name, std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::string path = plat::NativePath(name);
  if (!plat::FileExists(path)) {
    error = std::string("file not found: ") + name;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = std::string("cannot open ") + name + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  // The position at the end is the size; -1 stands for a failed seek, as it does for a failed
  // ftell.
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (!ok) {
    error = std::string("cannot read ") + name;
  } else if (static_cast<unsigned long>(size) > max_file_size) {
    error = std::string("file too large: ") + name;
    ok = false;
  } else {
    bytes.resize(static_cast<std::size_t>(size));
    // An empty file succeeds with no bytes; a short read clears the buffer so that no partial
    // content is handed on.
    if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
      error = std::string("cannot read ") + name;
      bytes.clear();
      ok = false;
    }
  }
  std::fclose(f);
  return ok;
}

}  // namespace vidrane
