// Faults on purpose, for the crash-report tests: the mode names the fault.
#include <cstdint>
#include <cstring>

#include "korvel_Diag.h"
#include "korvel_Par.h"
#include "platform/debug.h"

namespace {

volatile std::uintptr_t g_badWrite = 0x10;
volatile std::uintptr_t g_badRead = 0x18;
volatile int g_zero = 0;
volatile int g_one = 1;
volatile int g_depth = -1;

__attribute__((noinline)) void WriteThroughBadPointer() { *reinterpret_cast<volatile int*>(g_badWrite) = 1; }

__attribute__((noinline)) int ReadThroughBadPointer() { return *reinterpret_cast<volatile int*>(g_badRead); }

__attribute__((noinline, no_sanitize("undefined"))) int DivideByZero() { return g_one / g_zero; }

__attribute__((noinline)) int Recurse(int n) {
  volatile char pad[512];
  pad[0] = static_cast<char>(n);
  if (n == g_depth) return 0;
  return Recurse(n + 1) + pad[0];
}

__attribute__((noinline)) void FirstCheck() { qelCHECK(g_one == 2, "first"); }
__attribute__((noinline)) void SecondCheck() { qelCHECK(g_one == 3, "second"); }

// A parameter device that faults when the library's unload deletes it.
class FaultingDevice : public qelCParEnv {
 public:
  ~FaultingDevice() override { WriteThroughBadPointer(); }
};

// Hands the device to the library-wide store, which deletes its devices at unload.
struct StoreAccess : qelCPar {
  static void Plant(qelCPar* lpStore) { (lpStore->*&StoreAccess::m_Devices)[_FIRST_DEVICE] = new FaultingDevice; }
};

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  qelLOG('T', "crash program: %s", mode);
  if (!std::strcmp(mode, "write")) WriteThroughBadPointer();
  if (!std::strcmp(mode, "read")) return ReadThroughBadPointer();
  if (!std::strcmp(mode, "divide")) return DivideByZero();
  if (!std::strcmp(mode, "stack")) return Recurse(0);
  if (!std::strcmp(mode, "break")) plat::DebugBreak();
  if (!std::strcmp(mode, "unload")) {
    StoreAccess::Plant(qelCPar::Default());
    return 0;
  }
  if (!std::strcmp(mode, "checks")) {
    FirstCheck();
    SecondCheck();
    return 0;
  }
  return 2;
}
