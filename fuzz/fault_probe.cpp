// Not a reader of anything: a target that faults on purpose, so that
// scripts/check-fuzz-faults can see that a fault found by a target leaves its input
// as a crash file. The input names the fault: "ill" an illegal instruction, "segv" a
// bad memory access, "fpe" a division by zero; the engine is loaded as in the targets.
#include <cstdint>
#include <cstring>

#include "korvel_Engine.h"

namespace {

// Processor faults, not the sanitizer's own reports of them.
__attribute__((no_sanitize("undefined"), noinline)) int Divide(int a, int b) {
  // Read back through volatile, so that the division is made and not folded away.
  volatile int dividend = a, divisor = b;
  volatile int quotient = dividend / divisor;
  return quotient;
}

bool Is(const std::uint8_t* data, std::size_t size, const char* word) {
  return size == std::strlen(word) && std::memcmp(data, word, size) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qelNoWindowInitEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Is(data, size, "ill")) __builtin_trap();
  volatile std::uintptr_t address = 16;
  if (Is(data, size, "segv")) *reinterpret_cast<volatile int*>(address) = 1;
  volatile int zero = 0;
  if (Is(data, size, "fpe")) return Divide(1, zero) & 0;
  return 0;
}
