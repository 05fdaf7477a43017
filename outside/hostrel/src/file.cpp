/*
 * Serves one file at a time from memory: open fetches the whole content, asking the installed
 * source first and the disk second, and read hands it out in pieces from a moving position.
 * Callers share the single g_file, so opening another file drops the current one.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "hostrel/hostrel.h"
#include "platform/files.h"

namespace {

struct OpenFile {
  bool open = false;
  std::vector<unsigned char> data;
  size_t pos = 0;
};

OpenFile g_file;
File::Source g_source = nullptr;

bool Load(const char* name, std::vector<unsigned char>& data) {
  if (!name || !*name) return false;
  if (g_source && g_source(name, data)) return true;
  std::string path = plat::NativePath(name);
  if (!plat::FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void File::set_source(Source source) { g_source = source; }

int File::specified(const char* name) {
  std::vector<unsigned char> data;
  if (name && g_source && g_source(name, data)) return 1;
  return name && *name && plat::FileExists(plat::NativePath(name)) ? 1 : 0;
}

int File::open(const char* name, int) {
  // Closing first means a failed open leaves no file open.
  close();
  if (!Load(name, g_file.data)) return 0;
  g_file.open = true;
  g_file.pos = 0;
  return 1;
}

int File::read(void* buffer, int bytes) {
  if (!g_file.open || !buffer || bytes <= 0) return 0;
  size_t left = g_file.data.size() - g_file.pos;
  // With 10 bytes held and pos at 8, a request for 4 copies 2, and the next read returns 0.
  size_t n = static_cast<size_t>(bytes) < left ? static_cast<size_t>(bytes) : left;
  if (n) std::copy_n(g_file.data.data() + g_file.pos, n, static_cast<unsigned char*>(buffer));
  g_file.pos += n;
  return static_cast<int>(n);
}

void File::close() {
  g_file = OpenFile{};
}
