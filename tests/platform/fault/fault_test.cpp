/*
 * Checks that a memory fault inside a guarded callable ends only that callable and comes back as
 * false, also when guards are nested. The faults come from reading through one shared bad address,
 * and variables captured by reference show how far the work got. The last test turns code
 * addresses into a function name with its displacement and into a module path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/callstack.h"
#include "platform/fault.h"

namespace {

// Being volatile, the address is read at run time, so the compiler cannot work out the bad access
// beforehand.
volatile std::uintptr_t g_bad = 0x20;

int ReadBad() { return *reinterpret_cast<volatile int*>(g_bad); }

TEST(GuardTest, FaultEndsTheGuardedCallOnly) {
  int reached = 0;
  EXPECT_FALSE(plat::Guarded([&] {
    reached = 1;
    // The read faults before the sum is stored, so reached keeps its 1.
    reached += ReadBad();
  }));
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(plat::Guarded([&] { reached = 2; }));
  EXPECT_EQ(reached, 2);
}

TEST(GuardTest, GuardsNest) {
  bool inner = true;
  bool afterInner = false;
  EXPECT_TRUE(plat::Guarded([&] {
    inner = plat::Guarded([] { ReadBad(); });
    afterInner = true;
  }));
  EXPECT_FALSE(inner);
  EXPECT_TRUE(afterInner);
  // And the outer guard still catches after the inner one was used.
  EXPECT_FALSE(plat::Guarded([] {
    plat::Guarded([] {});
    ReadBad();
  }));
}

__attribute__((noinline)) int NamedFunction(int x) { return x * 3 + static_cast<int>(g_bad); }

TEST(SymbolTest, AddressesAreNamed) {
  char name[256];
  std::uintptr_t displacement = 99;
  // Two bytes past the start must still give the function's name, with 2 as the displacement.
  const char* inside = reinterpret_cast<const char*>(&NamedFunction) + 2;
  ASSERT_TRUE(plat::SymbolFromAddress(inside, name, sizeof name, displacement));
  EXPECT_STREQ(name, "(anonymous namespace)::NamedFunction(int)");
  EXPECT_EQ(displacement, 2u);

  char path[512];
  ASSERT_TRUE(plat::ModuleFromAddress(inside, path, sizeof path));
  EXPECT_NE(std::string(path).find("/test_platform_fault"), std::string::npos) << path;
  ASSERT_TRUE(plat::ModuleFromAddress(reinterpret_cast<const void*>(&plat::RunGuarded), path, sizeof path));
  EXPECT_NE(std::string(path).find("/test_platform_fault"), std::string::npos) << path;  // linked in
  ASSERT_TRUE(plat::ModuleFromAddress(reinterpret_cast<const void*>(&std::strtol), path, sizeof path));
  // Under the address sanitizer the call lands in its interceptor, in its own library.
  const std::string library(path);
  EXPECT_TRUE(library.find("libc.so") != std::string::npos || library.find("libasan.so") != std::string::npos)
      << path;
  // A stack address lies in no loaded module.
  int local = 0;
  EXPECT_FALSE(plat::ModuleFromAddress(&local, path, sizeof path));
}

}  // namespace
