// Ini files of the parameter store from untrusted bytes: "section\0key\0content".
// Entries are looked up, set and removed; a value that was set must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "profile_file.h"

namespace {

std::string Next(const std::string& all, std::size_t& pos) {
  std::size_t zero = all.find('\0', pos);
  if (zero == std::string::npos) return std::string();
  std::string part = all.substr(pos, zero - pos);
  pos = zero + 1;
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string all(reinterpret_cast<const char*>(data), size);
  std::size_t pos = 0;
  std::string section = Next(all, pos);
  std::string key = Next(all, pos);
  std::string content = all.substr(pos);
  if (key.empty()) key = "Key";

  std::string value;
  qel_profile::FindEntry(content, section.c_str(), key.c_str(), value);
  qel_profile::FindEntry(content, "Sect", "Key", value);

  std::string edited = content;
  if (qel_profile::EditEntry(edited, section.c_str(), key.c_str(), "fuzz value")) {
    std::string back;
    if (!qel_profile::FindEntry(edited, section.c_str(), key.c_str(), back) || back != "fuzz value") std::abort();
  }
  std::string removed = edited;
  if (qel_profile::EditEntry(removed, section.c_str(), key.c_str(), nullptr)) {
    // Only the first entry of a name is removed; a later duplicate may show through.
    qel_profile::FindEntry(removed, section.c_str(), key.c_str(), value);
  }
  qel_profile::EditEntry(removed, section.c_str(), nullptr, nullptr);
  return 0;
}
