// Writes or reads a few values through the registry helpers, so that a test can
// check what survives the end of the process that wrote them.
//   tools_registry_roundtrip write | read
#include <cstdio>
#include <cstring>
#include <string>

#include "korvel_Tools.h"

namespace {
HKEY Key(bool create) {
  if (create) return qelRegOpenCreate(qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software"), "RoundTrip");
  return qelRegOpen(qelRegOpen(win::HKEY_CURRENT_USER, "Software", 0), "RoundTrip", 0);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const BYTE blob[] = {0x00, 0x7F, 0x80, 0xFF};
  if (std::strcmp(argv[1], "write") == 0) {
    HKEY key = Key(true);
    int ok = key && qelRegSetString(key, "Name", "Zembra \"one\"\\two") &&
             qelRegSetInt(key, "Count", 0xFFFFFFFEu) && qelRegSetBinary(key, "Blob", blob, sizeof blob);
    qelRegClose(key);
    return ok ? 0 : 1;
  }
  HKEY key = Key(false);
  if (!key) return 1;
  char text[32];
  DWORD size = sizeof text;
  DWORD count = 0;
  BYTE data[8] = {};
  DWORD dataSize = sizeof data;
  int ok = qelRegGetString(key, "Name", text, &size) && qelRegGetInt(key, "Count", &count) &&
           qelRegGetBinary(key, "Blob", data, &dataSize);
  // One byte short of the text and its terminator: refused, the buffer untouched.
  char shortBuf[16];
  std::memset(shortBuf, '#', sizeof shortBuf);
  DWORD shortSize = sizeof shortBuf;
  int fits = qelRegGetString(key, "Name", shortBuf, &shortSize);
  qelRegClose(key);
  if (!ok) return 1;
  std::printf("Name=[%s] size=%u Count=%08X Blob=", text, static_cast<unsigned>(size),
              static_cast<unsigned>(count));
  for (DWORD i = 0; i < dataSize; ++i) std::printf("%02X", data[i]);
  std::printf(" short=%d untouched=%d\n", fits,
              std::string(shortBuf, sizeof shortBuf) == std::string(16, '#'));
  return 0;
}
