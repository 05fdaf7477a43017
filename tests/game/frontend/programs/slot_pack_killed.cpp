// Test helper: opens the save slots of a folder, makes slot 1's base part much
// larger, caps the size of the files it may write at argv[3] bytes and packs, so
// that the system kills the process in the middle of writing the new slot file.
//   slot_pack_killed SAVE_FOLDER WORK_FOLDER LIMIT
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/save_slots.h"
#include "korvel_Engine.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  qelNoWindowInitEngine();
  frontend::SaveSlots slots(argv[1], 0, argv[2]);
  std::string big(40000, '\0');
  unsigned seed = 7;
  for (char& c : big) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
  big[0] = 9;
  if (!plat::WriteFileAtomically(slots.WorkingBasePath(1), big)) return 3;
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = std::strtoul(argv[3], nullptr, 10);
  setrlimit(RLIMIT_FSIZE, &limit);
  slots.SavePack(0);
  std::puts("the pack was not stopped");
  return 4;
}
