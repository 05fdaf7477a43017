#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "exception_support.h"
#include "korvel_Exception.h"
#include "korvel_System.h"
#include "platform/fault.h"
#include "test_support.h"

namespace {

using exception_support::Log;

struct Fault {
  win::EXCEPTION_RECORD record{};
  win::CONTEXT context{};
  win::EXCEPTION_POINTERS pointers{&record, &context};
  Fault(DWORD code, std::vector<std::uintptr_t> parameters) {
    record.ExceptionCode = code;
    record.NumberParameters = static_cast<DWORD>(parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i) record.ExceptionInformation[i] = parameters[i];
    context.Rax = 0x11;
    context.Rip = 0x22;
  }
};

TEST(CrashReportTest, ExceptionIsNamedAndRegistersAreLogged) {
  exception_support::UsePrivateEnvironment();
  // With a debugger the filter reports and lets the debugger take over.
  g_fDebuggerTested = 1;
  g_fDebuggerPresent = 1;
  const struct {
    DWORD code;
    std::vector<std::uintptr_t> parameters;
    const char* line;
  } cases[] = {
      {0xC0000005, {1, 0x1234}, "Exception 0xC0000005, Access Violation (writing to memory at 0x0000000000001234)\n"},
      {0xC0000005, {0, 0x40}, "Exception 0xC0000005, Access Violation (reading from memory at 0x0000000000000040)\n"},
      // A read whose address the processor did not report.
      {0xC0000005, {0, 0xFFFFFFFF}, "Exception 0xC0000005, Access Violation\n"},
      {0xC0000005, {0, win::EXCEPTION_UNKNOWN_ADDRESS}, "Exception 0xC0000005, Access Violation\n"},
      {0xC0000094, {}, "Exception 0xC0000094, Integer Divide by Zero\n"},
      {0x80000002, {}, "Exception 0x80000002, Datatype Misalignment\n"},
      {0xE06D7363, {}, "Exception 0xE06D7363, Unknown Exception\n"},
      {0, {}, "Exception 0x00000000, Unknown Exception\n"},
  };
  for (const auto& c : cases) {
    Fault f(c.code, c.parameters);
    EXPECT_EQ(qelCDiag::ExceptionFilter(qelHERE('A'), &f.pointers), win::EXCEPTION_CONTINUE_SEARCH);
    const std::string log = Log();
    EXPECT_NE(log.find(c.line), std::string::npos) << c.line;
  }
  const std::string log = Log();
  EXPECT_NE(log.find("RAX = 0000000000000011 RBX = 0000000000000000"), std::string::npos);
  EXPECT_NE(log.find("RIP = 0000000000000022\n"), std::string::npos);
  EXPECT_NE(log.find("Exception occurred. Dumping call stack:"), std::string::npos);
  g_fDebuggerPresent = 0;
}

TEST(CrashReportTest, BreakpointWithoutDebuggerGoesToTheSystem) {
  exception_support::UsePrivateEnvironment();
  g_fDebuggerTested = 1;
  g_fDebuggerPresent = 0;
  for (DWORD code : {win::EXCEPTION_BREAKPOINT, win::EXCEPTION_SINGLE_STEP}) {
    Fault f(code, {});
    EXPECT_EQ(qelCDiag::ExceptionFilter(qelHERE('A'), &f.pointers), win::EXCEPTION_CONTINUE_SEARCH);
  }
  const std::string log = Log();
  EXPECT_NE(log.find("Exception 0x80000003, Breakpoint\n"), std::string::npos);
  EXPECT_NE(log.find("Exception 0x80000004, Single Step\n"), std::string::npos);
}

int g_sink = 0;

__attribute__((noinline)) int DeepDump(int depth) {
  if (depth == 0) {
    qeliDumpCallStack("deep stack", 2, nullptr);
    return 0;
  }
  const int below = DeepDump(depth - 1);
  // Work after the call keeps each level a real frame.
  return below + static_cast<volatile int&>(g_sink);
}

TEST(CallStackTest, DeepStackShowsThirtyFourFramesAfterTheSkippedOnes) {
  exception_support::UsePrivateEnvironment();
  DeepDump(50);
  const std::string log = Log();
  const size_t dump = log.rfind("deep stack. Dumping call stack:\n");
  ASSERT_NE(dump, std::string::npos);
  size_t at = log.find('\n', dump) + 1;
  ASSERT_NE(log.find("  Address   Frame\n", at), std::string::npos);
  at = log.find('\n', at) + 1;
  int frames = 0;
  for (size_t end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = log.substr(at, end - at);
    if (line.find("-- flush --") != std::string::npos) break;
    ++frames;
    // Frames 0 (the dump) and 1 (the lowest level) are skipped: every line is a level.
    EXPECT_NE(line.find("DeepDump"), std::string::npos) << line;
  }
  EXPECT_EQ(frames, 34);
}

// A program that crashes leaves its report in its log file and ends with a failure.
TEST(CrashProgramTest, FaultsLeaveAReportAndAFailedExit) {
  testing_support::TempDir dir;
  const struct {
    const char* mode;
    const char* report;
    const char* function;  // where the fault happened: the first frame
    int exitCode;
  } cases[] = {
      {"write", "Exception 0xC0000005, Access Violation (writing to memory at 0x0000000000000010)",
       "WriteThroughBadPointer", 1},
      {"read", "Exception 0xC0000005, Access Violation (reading from memory at 0x0000000000000018)",
       "ReadThroughBadPointer", 1},
      {"divide", "Exception 0xC0000094, Integer Divide by Zero", "DivideByZero", 1},
      {"stack", "Exception 0xC0000005, Access Violation (writing to memory at", "Recurse", 1},
      // In the library's unload steps, after main returned.
      {"unload", "Exception 0xC0000005, Access Violation (writing to memory at 0x0000000000000010)",
       "WriteThroughBadPointer", 1},
      // No debugger takes the breakpoint: the system ends the process by the signal.
      {"break", "Exception 0x80000003, Breakpoint", nullptr, 128 + SIGTRAP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string temp = dir.File(c.mode);
    auto run = testing_support::RunProgram(
        "crash_program", {c.mode},
        {{"ZEMBRA_TEMP", temp},
         {"ZEMBRA_REGISTRY", dir.File("registry")},
         {"ZEMBRA_MSGBOX", "ignore"},
         // The address sanitizer would take these faults for itself.
         {"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1"}});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    const std::string log = testing_support::ReadFile(temp + "/crash_program.log");
    EXPECT_NE(log.find(c.report), std::string::npos) << log;
    EXPECT_NE(log.find("A crash_report.cpp"), std::string::npos);
    EXPECT_NE(log.find("RAX = "), std::string::npos);
    EXPECT_NE(log.find("RIP = "), std::string::npos);
    const size_t dump = log.find("Exception occurred. Dumping call stack:\n");
    ASSERT_NE(dump, std::string::npos) << log;
    const size_t first = log.find('\n', log.find("  Address   Frame\n", dump)) + 1;
    const std::string firstFrame = log.substr(first, log.find('\n', first) - first);
    if (c.function) {
      EXPECT_NE(firstFrame.find(c.function), std::string::npos) << log;
    }
    // A crash ends the run: the unload's other steps and the summary never come.
    EXPECT_EQ(log.find("did not stop cleanly"), std::string::npos) << log;
    EXPECT_EQ(log.find("\nCompleted "), std::string::npos) << log;
    // Deep recursion fills all the frames shown before main is reached; the unload
    // runs after main.
    if (std::string(c.mode) != "stack" && std::string(c.mode) != "unload") {
      EXPECT_NE(log.find("main+", dump), std::string::npos) << log;
    }
  }
}

// Only the first failed check of a run dumps the call stack.
TEST(CrashProgramTest, FirstFailedCheckDumpsTheStackOnce) {
  testing_support::TempDir dir;
  auto run = testing_support::RunProgram(
      "crash_program", {"checks"},
      {{"ZEMBRA_TEMP", dir.Path()}, {"ZEMBRA_REGISTRY", dir.File("registry")}, {"ZEMBRA_MSGBOX", "ignore"}});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string log = testing_support::ReadFile(dir.File("crash_program.log"));
  const std::string header = "Assertion failed, false expression. Dumping call stack:\n";
  const size_t dump = log.find(header);
  ASSERT_NE(dump, std::string::npos) << log;
  EXPECT_EQ(log.find("Dumping call stack:", dump + header.size()), std::string::npos) << log;
  // The first frame written is the function whose check failed.
  const size_t first = log.find('\n', log.find("  Address   Frame\n", dump)) + 1;
  EXPECT_NE(log.substr(first, log.find('\n', first) - first).find("FirstCheck"), std::string::npos) << log;
  EXPECT_NE(log.find("Expression:    g_one == 2"), std::string::npos);
  EXPECT_NE(log.find("Expression:    g_one == 3"), std::string::npos);
}

}  // namespace
