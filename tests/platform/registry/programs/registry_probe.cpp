// Reads or writes one value of the registry store from a process of its own.
//   registry_probe get KEY NAME          prints "type=T data=HEX"
//   registry_probe set KEY NAME sz|dword|binary VALUE   (binary VALUE in hex)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry.h"

// The exit code tells the caller what went wrong: 2 for bad arguments, 1 for a failed registry
// call, 0 for success.
int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::string mode = argv[1];
  HKEY key = nullptr;
  if (mode == "get") {
    if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, argv[2], win::KEY_READ, &key) != win::ERROR_SUCCESS)
      return 1;
    // A value longer than 1024 bytes makes the query fail, and the probe exits with 1.
    BYTE data[1024];
    DWORD type = 0, size = sizeof data;
    LONG rc = win::RegQueryValueEx(key, argv[3], &type, data, &size);
    win::RegCloseKey(key);
    if (rc != win::ERROR_SUCCESS) return 1;
    std::printf("type=%u data=", static_cast<unsigned>(type));
    for (DWORD i = 0; i < size; ++i) std::printf("%02x", data[i]);
    std::printf("\n");
    return 0;
  }
  if (mode != "set" || argc < 6) return 2;
  std::string kind = argv[4];
  std::vector<BYTE> data;
  DWORD type = win::REG_SZ;
  if (kind == "sz") {
    // The terminator is stored as part of the text, so abc gives four bytes.
    data.assign(argv[5], argv[5] + std::strlen(argv[5]) + 1);
  } else if (kind == "dword") {
    type = win::REG_DWORD;
    // Base 0 lets the prefix choose the base, so 0x10 gives 16 and 010 gives 8.
    DWORD d = static_cast<DWORD>(std::strtoul(argv[5], nullptr, 0));
    data.resize(4);
    std::memcpy(data.data(), &d, 4);
  } else {
    type = win::REG_BINARY;
    // Two digits make one byte, so 0a0b gives 0a and 0b; testing p[1] too keeps the step of two
    // from passing the terminator.
    for (const char* p = argv[5]; p[0] && p[1]; p += 2)
      data.push_back(static_cast<BYTE>(std::stoi(std::string(p, 2), nullptr, 16)));
  }
  if (win::RegCreateKeyEx(win::HKEY_CURRENT_USER, argv[2], win::KEY_ALL_ACCESS, &key, nullptr) !=
      win::ERROR_SUCCESS)
    return 1;
  LONG rc = win::RegSetValueEx(key, argv[3], type, data.data(), static_cast<DWORD>(data.size()));
  win::RegCloseKey(key);
  return rc == win::ERROR_SUCCESS ? 0 : 1;
}
