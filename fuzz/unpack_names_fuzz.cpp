// The names an unpack writes to, from untrusted bytes. Input: "source name\0alias\0
// destination name\0flags". One item (or folder entry) is packed under that source
// name and alias, then unpacked below a root by its own name and by the destination
// name: whatever is refused, nothing may land outside the root.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Volume.h"

namespace fs = std::filesystem;

namespace {

fs::path g_base;  // holds only a/b/root, which the unpacks write into

std::string Next(const std::string& all, std::size_t& pos) {
  const std::size_t zero = all.find('\0', pos);
  const std::size_t end = zero == std::string::npos ? all.size() : zero;
  std::string part = all.substr(pos, end - pos);
  pos = end == all.size() ? end : end + 1;
  return part;
}

void Unpack(qelCVolume& volume, const fs::path& root, const char* name) {
  try {
    volume.EntryUnpack(0, root.string().c_str(), name);
  } catch (qelCException* e) {
    e->Ignore();
  }
}

// Everything below the base must be the root's two parents or lie inside the root.
void NothingOutside(const fs::path& root) {
  std::error_code ec;
  const std::string inside = root.string() + "/";
  for (auto it = fs::recursive_directory_iterator(g_base, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string path = it->path().string();
    if (path == (g_base / "a").string() || path == (g_base / "a" / "b").string() || path == root.string()) continue;
    if (path.compare(0, inside.size(), inside) != 0) std::abort();  // written outside the root
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  // Files in memory where the system has such a folder: on a disk, closing each
  // unpacked file flushes it and held the target to a few dozen runs a second.
  std::error_code ec;
  const char* temp = std::getenv("ZEMBRA_TEMP");
  fs::path folder = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                    : fs::path(temp && *temp ? temp : fs::temp_directory_path().string());
  g_base = folder / ("zembra_unpack_names_" + std::to_string(std::random_device{}()));
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_base, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  const std::string source = Next(all, pos), alias = Next(all, pos), dest = Next(all, pos);
  const bool folder = pos < all.size() && (all[pos] & 1);
  if (alias.empty()) return 0;

  std::error_code ec;
  fs::remove_all(g_base, ec);
  const fs::path root = g_base / "a" / "b" / "root";
  fs::create_directories(root, ec);

  qelCVolMemoryMedium file;
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "names");
    volume->Open(&file, qelVolModeWrite, qelVolPackDefault);
    qelCVolStatus status{};
    status.m_attribute = folder ? 0x10 : 0x20;
    std::strncpy(status.m_szFullName, source.c_str(), sizeof status.m_szFullName - 1);
    static const BYTE kBytes[] = "item bytes";
    qelCVolMemoryMedium bytes(kBytes, sizeof kBytes);
    status.m_size = folder ? 0 : sizeof kBytes;
    try {
      volume->FilePack(alias.c_str(), folder ? nullptr : &bytes, nullptr, 0, &status, qelVolPackDefault);
    } catch (qelCException* e) {
      e->Ignore();
    }
    delete volume;
  }
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "names");
  volume->Open(&file, qelVolModeRead, qelVolPackDefault);
  if (volume->IsOpen() && volume->GetEntryCount() > 0) {
    Unpack(*volume, root, nullptr);
    if (!dest.empty()) Unpack(*volume, root, dest.c_str());
  }
  delete volume;
  NothingOutside(root);
  return 0;
}
