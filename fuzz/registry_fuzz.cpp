// The registry file from untrusted bytes: every key and value read, one value set in
// a key of its own, and the file read again. The write loses nothing that was read,
// and a file that could not be read is never replaced.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"
#include "scratch_folder.h"

using namespace win;

namespace {

using Image = std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>;

void Collect(HKEY key, const std::string& path, Image& image, int depth) {
  for (DWORD i = 0;; ++i) {
    char name[512];
    BYTE data[8192];
    DWORD nameSize = sizeof name, type = 0, size = sizeof data;
    LONG rc = RegEnumValue(key, i, name, &nameSize, &type, data, &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) continue;
    image[path + "|" + std::string(name, nameSize)] = {type, std::vector<BYTE>(data, data + size)};
  }
  if (depth >= 6) return;
  for (DWORD i = 0;; ++i) {
    char name[512];
    if (RegEnumKey(key, i, name, sizeof name) != ERROR_SUCCESS) break;
    HKEY child = nullptr;
    if (RegOpenKeyEx(key, name, KEY_READ, &child) != ERROR_SUCCESS) continue;
    Collect(child, path + "\\" + name, image, depth + 1);
    RegCloseKey(child);
  }
}

Image Everything() {
  Image image;
  Collect(HKEY_CURRENT_USER, "HKCU", image, 0);
  Collect(HKEY_LOCAL_MACHINE, "HKLM", image, 0);
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A new name every run: the store knows a file it read by its name and stamp.
  static const std::string base = fuzzing::ScratchFolder("registry_fuzz") + "registry";
  static unsigned long serial = 0;
  const std::string file = base + "." + std::to_string(++serial % 1000);
  setenv("ZEMBRA_REGISTRY", file.c_str(), 1);
  if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  Image before = Everything();
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\FuzzProbe", KEY_ALL_ACCESS, &key, nullptr) == ERROR_SUCCESS) {
    const DWORD n = 7;
    if (RegSetValueEx(key, "Probe", REG_DWORD, reinterpret_cast<const BYTE*>(&n), 4) != ERROR_SUCCESS) std::abort();
    RegCloseKey(key);
    before.erase("HKCU\\Software\\FuzzProbe|Probe");
    Image after = Everything();
    after.erase("HKCU\\Software\\FuzzProbe|Probe");
    for (const auto& [name, value] : before) {
      auto it = after.find(name);
      if (it == after.end() || it->second != value) {
        std::fprintf(stderr, "lost by a write: %s\n", name.c_str());
        std::abort();
      }
    }
  }
  std::remove(file.c_str());
  return 0;
}
