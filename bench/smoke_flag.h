// The benchmarks' own flag: --smoke, taken out of the arguments before Google
// Benchmark reads them.
#pragma once
#include <cstring>

namespace benchflags {

// True when --smoke was among the arguments; removes it and closes argv with a null.
inline bool TakeSmokeFlag(int& argc, char** argv) {
  bool smoke = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0)
      smoke = true;
    else
      argv[kept++] = argv[i];
  }
  argv[kept] = nullptr;
  argc = kept;
  return smoke;
}

}  // namespace benchflags
