// The names an unpack writes to, from untrusted bytes. Input: "source name\0alias\0
// destination name\0flags\0second alias". One item (or folder entry) is packed under
// that source name and alias, then unpacked below a root by its own name and by the
// destination name: whatever is refused, nothing may land outside the root. With a
// second item, the volume is unpacked as zvol does: when it says every item was
// unpacked, each item's file holds that item's bytes (none was written over by the
// other).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "korvel_Engine.h"
#include "korvel_Exception.h"
#include "korvel_Volume.h"
#include "platform/files.h"
#include "scratch_folder.h"
#include "zvol.h"

namespace fs = std::filesystem;

// zvol's complaints go nowhere here: the fuzzer judges by the files.
namespace zvol {
void Complain(const std::string&) {}
void ComplainAboutException(const std::string&) { _CriticalException.Ignore(); }
}  // namespace zvol

namespace {

fs::path g_base;  // holds only a/b/root, which the unpacks write into
std::string g_volume;

const BYTE kFirst[] = "first item";
const BYTE kSecond[] = "second item";

std::string Next(const std::string& all, std::size_t& pos) {
  const std::size_t zero = all.find('\0', pos);
  const std::size_t end = zero == std::string::npos ? all.size() : zero;
  std::string part = all.substr(pos, end - pos);
  pos = end == all.size() ? end : end + 1;
  return part;
}

void Pack(qelCVolume& volume, const std::string& alias, const std::string& source, bool folder, const BYTE* bytes,
          std::size_t size) {
  qelCVolStatus status{};
  status.m_attribute = folder ? 0x10 : 0x20;
  std::strncpy(status.m_szFullName, source.c_str(), sizeof status.m_szFullName - 1);
  qelCVolMemoryMedium medium(bytes, size);
  status.m_size = folder ? 0 : size;
  try {
    volume.FilePack(alias.c_str(), folder ? nullptr : &medium, nullptr, 0, &status, qelVolPackDefault);
  } catch (qelCException* e) {
    e->Ignore();
  }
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

bool Holds(const fs::path& root, const std::string& alias, const BYTE* bytes, std::size_t size) {
  std::ifstream in(plat::FullPath(root.string() + "/" + alias), std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return got.size() == size && std::memcmp(got.data(), bytes, size) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  g_base = fuzzing::ScratchFolder("unpack_names_fuzz") + "base";
  g_volume = g_base.string() + ".vol";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  const std::string source = Next(all, pos), alias = Next(all, pos), dest = Next(all, pos);
  const std::string flags = Next(all, pos);
  const bool folder = !flags.empty() && (flags[0] & 1);
  const std::string second = Next(all, pos);
  if (alias.empty()) return 0;

  std::error_code ec;
  fs::remove_all(g_base, ec);
  const fs::path root = g_base / "a" / "b" / "root";
  fs::create_directories(root, ec);

  qelCVolMemoryMedium file;
  {
    qelCVolume* volume = qelNEW qelCVolume(nullptr, "names");
    volume->Open(&file, qelVolModeWrite, qelVolPackDefault);
    Pack(*volume, alias, source, folder, kFirst, sizeof kFirst);
    if (!second.empty()) Pack(*volume, second, second, false, kSecond, sizeof kSecond);
    delete volume;
  }
  qelCVolume* volume = qelNEW qelCVolume(nullptr, "names");
  volume->Open(&file, qelVolModeRead, qelVolPackDefault);
  const DWORD items = volume->IsOpen() ? volume->GetEntryCount() : 0;
  if (items > 0) {
    Unpack(*volume, root, nullptr);
    if (!dest.empty()) Unpack(*volume, root, dest.c_str());
  }
  delete volume;
  NothingOutside(root);

  if (items == 2 && !folder) {
    fs::remove_all(g_base, ec);
    fs::create_directories(root, ec);
    std::ofstream(g_volume, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.GetData()), static_cast<std::streamsize>(file.GetLength()));
    if (zvol::Unpack(g_volume, root.string()) == zvol::kOk &&
        (!Holds(root, alias, kFirst, sizeof kFirst) || !Holds(root, second, kSecond, sizeof kSecond)))
      std::abort();  // both reported unpacked, but one file does not hold its item
    NothingOutside(root);
  }
  return 0;
}
