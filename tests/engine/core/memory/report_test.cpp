// The memory report written at unload, read from the log of a helper program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "memory_log_support.h"
#include "test_support.h"

using memory_tests::CountOf;

namespace {

struct Report {
  int exitCode = -1;
  std::string output;
  std::string log;
};

Report RunReport(const std::vector<std::string>& args) {
  testing_support::TempDir temp;
  testing_support::RunResult run = testing_support::RunProgram(
      "memory_report_program", args,
      {{"ZEMBRA_TEMP", temp.Path()}, {"ZEMBRA_MSGBOX", "ignore"}, {"ZEMBRA_REGISTRY", temp.File("registry")}});
  return {run.exitCode, run.output, testing_support::ReadFile(temp.File("memory_report_program.log"))};
}

std::string Line(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

TEST(MemoryReport, ACleanRunListsNoBlocksButStillTheStatistics) {
  Report r = RunReport({"0"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("first handle 0x12340001"), std::string::npos) << r.output;
  EXPECT_EQ(r.log.find("unfreed"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Max handles used 0 + 1"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("    PageSize MaxAllocated   MaxEntries      MaxUsed"), std::string::npos);
  // Five 10-byte blocks were carved from the 24-byte class and reused by nothing else.
  EXPECT_NE(r.log.find(Line("%12u %12s %12u %11u%%", 24u, "0.117 KB", 5u, 0u)), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("             MaxAllocated   AllocCount    CPUC/1000   CPUC/Alloc      CPUC/KB"),
            std::string::npos);
  // The five blocks and the parameter store's token array of the command line
  // (two pointers and the argument "0": 18 bytes), which it keeps until unload.
  EXPECT_NE(r.log.find(Line("%12s %12s %12u", "SmartMem", "0.066 KB", 6u)), std::string::npos) << r.log;
  EXPECT_NE(r.log.find(Line("%12s %12s %12u", "SystemHeap", "0.977 KB", 1u)), std::string::npos) << r.log;
  EXPECT_NE(r.log.find(Line("%12s %12s %12u", "VirtualAlloc", "0.010 KB", 1u)), std::string::npos) << r.log;
  // Under 1 KB there is no time per KB, and one allocation has no time per allocation.
  EXPECT_NE(r.log.find("n/a          n/a"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Completed successfully."), std::string::npos) << r.log;
}

TEST(MemoryReport, UnfreedBlocksAreListedWithTheirSourceLineAndData) {
  Report r = RunReport({"1"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::size_t at = r.output.find("newest line ");
  ASSERT_NE(at, std::string::npos) << r.output;
  int line = std::stoi(r.output.substr(at + 12));
  EXPECT_NE(r.log.find("unfreed memory entries found:"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("3 bytes at 0x"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find(Line("memory_report_program.cpp(%d)", line)), std::string::npos) << r.log;
  EXPECT_NE(r.log.find(": 61 62 63 <abc>"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Completed unsuccessfully"), std::string::npos);
}

TEST(MemoryReport, ListsAtMostTwentyEntries) {
  struct Case {
    const char* leaks;
    int listed;
    bool more;
  } cases[] = {{"20", 20, false}, {"21", 20, true}};
  for (const Case& c : cases) {
    Report r = RunReport({c.leaks});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountOf(r.log, " bytes at 0x"), c.listed) << c.leaks;
    EXPECT_EQ(CountOf(r.log, "... and more unfreed entries"), c.more ? 1 : 0) << c.leaks;
    // Newest first: the 3-byte block leads the list.
    EXPECT_LT(r.log.find("3 bytes at"), r.log.find("16 bytes at")) << c.leaks;
  }
}

TEST(MemoryReport, LiveHandlesAndReferencePointersAreCounted) {
  Report r = RunReport({"0", "handles"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.log.find("1 unfreed handles"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("1 unfreed refpointers"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("Max handles used 1 + 1"), std::string::npos) << r.log;
}

}  // namespace
