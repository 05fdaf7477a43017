// Writes log lines through the release flavour's writer: an over-long line, a
// plain one and, when asked with "fault", one whose argument cannot be read.
#include <cstdint>
#include <cstring>
#include <string>

#include "korvel_Diag.h"

int main(int argc, char** argv) {
  const std::string longText(2000, 'x');
  qelLOG('E', "%s", longText.c_str());
  qelLOG('W', "plain %d", 42);
  if (argc > 1 && std::strcmp(argv[1], "fault") == 0) {
    volatile std::uintptr_t bad = 0x10;
    qelLOG('E', "bad %s", reinterpret_cast<const char*>(bad));
  }
  qelLOG('T', "done");
  return 0;
}
