// Leaves a chosen number of tracked blocks allocated at exit, so that the tests
// can read the memory report the library writes at unload.
//   memory_report_program LEAKS [handles]
// Prints the first handle value it got and the source line of the newest block.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "korvel_Memory.h"

int main(int argc, char** argv) {
  qelHANDLE first = qelHndCreate(42, nullptr);
  std::printf("first handle 0x%08X\n", static_cast<unsigned>(first));
  qelHndRelease(first, 0);

  // Some traffic for the statistics: five small blocks, one heap block, one reserved block.
  void* small[5];
  for (void*& p : small) p = qelMemAlloc(10, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  for (void*& p : small) p = qelMemFree(p);
  void* heap = qelMemAlloc(1000, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  heap = qelMemFree(heap);
  void* grown = qelMemAlloc(10, qelMEMRESIZEABLE, qelMEMDEFAULT, qelMEMDEFAULT);
  grown = qelMemFree(grown);

  int leaks = argc > 1 ? std::atoi(argv[1]) : 0;
  for (int i = 1; i < leaks; ++i) qelMemAlloc(16, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT);
  if (leaks > 0) {
    std::printf("newest line %d\n", __LINE__ + 1);
    auto* abc = static_cast<char*>(qelMemAlloc(3, qelMEMDEFAULT, qelMEMDEFAULT, qelMEMDEFAULT));
    std::memcpy(abc, "abc", 3);
  }
  if (argc > 2 && std::strcmp(argv[2], "handles") == 0) {
    qelHndCreate(7, nullptr);
    qelRfpCreate(&leaks, nullptr);
  }
  return 0;
}
