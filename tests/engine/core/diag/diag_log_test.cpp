/*
 * Runs a small helper program once per scenario and checks what it leaves behind: its exit code,
 * its captured output and its log file. The mode passed as the argument selects the scenario, and
 * environment variables choose the folders, the answer to message boxes and the debugger output.
 * Running a separate process lets the tests see the closing summary and a run that is cut short.
 * Patterns accept any line number, so edits to the helper program do not break them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "test_support.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

struct DiagRun {
  testing_support::RunResult result;
  std::string log;
};

// The defaults go in with emplace, which leaves existing keys alone, so a value given by the
// caller wins; the first test turns the debugger output off that way. The log is read into a
// string before the temporary folder goes out of scope.
DiagRun RunDiag(const std::string& mode, std::map<std::string, std::string> env = {}) {
  TempDir dir;
  env.emplace("ZEMBRA_TEMP", dir.Path());
  env.emplace("ZEMBRA_REGISTRY", dir.File("registry"));
  env.emplace("ZEMBRA_MSGBOX", "ignore");
  env.emplace("ZEMBRA_DEBUG_OUTPUT", "1");
  DiagRun r;
  r.result = RunProgram("diag_program", {mode}, env);
  r.log = ReadFile(dir.File("diag_program.log"));
  return r;
}

TEST(DiagLog, FailedCheckIsReportedAndCountedWithoutDebugger) {
  DiagRun r = RunDiag("check", {{"ZEMBRA_DEBUG_OUTPUT", "0"}});
  EXPECT_EQ(r.result.exitCode, 0) << r.result.output;
  EXPECT_TRUE(std::regex_search(r.log, std::regex(R"(A diag_program\.cpp\(\d+\) +Expression: +answer == 8)")))
      << r.log;
  EXPECT_TRUE(std::regex_search(
      r.log, std::regex(R"(A diag_program\.cpp\(\d+\) +Description: +Assertion failed, false expression)")))
      << r.log;
  EXPECT_NE(r.log.find("More info:     the answer is not eight"), std::string::npos);
  EXPECT_NE(r.log.find("File modified: "), std::string::npos);
  EXPECT_NE(r.log.find("user decided to ignore assertion reason"), std::string::npos);
  EXPECT_NE(r.log.find("still running after the checks"), std::string::npos);
  // The second check has no description, so no "More info:" line of its own.
  EXPECT_EQ(r.log.find("More info:"), r.log.rfind("More info:"));
  // Only the first failed check dumps the call stack.
  EXPECT_EQ(r.log.find("Dumping call stack"), r.log.rfind("Dumping call stack"));
  // Needed beside the comparison above, which would also hold if the text were missing, as find
  // and rfind would then both return npos.
  EXPECT_NE(r.log.find("Dumping call stack"), std::string::npos);
  // Failed checks alone make the run unsuccessful, even with no error lines and an exit code of 0.
  EXPECT_TRUE(std::regex_search(
      r.log, std::regex(R"(\nCompleted unsuccessfully\n0 error lines, 0 warning lines, \d+ assert lines\n)")))
      << r.log;
  EXPECT_NE(r.result.output.find("QEL Diagnostics"), std::string::npos);
}

TEST(DiagLog, CleanRunCompletesSuccessfully) {
  DiagRun r = RunDiag("clean");
  EXPECT_EQ(r.result.exitCode, 0);
  EXPECT_NE(r.log.find("\nCompleted successfully.\n"), std::string::npos) << r.log;
}

TEST(DiagLog, UnreadableArgumentIsReportedAndTheProgramGoesOn) {
  // The address sanitizer would take the fault for itself.
  DiagRun r = RunDiag("badarg", {{"ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:allow_user_segv_handler=1"}});
  EXPECT_EQ(r.result.exitCode, 0) << r.result.output;
  // When the argument cannot be read, the log shows the unexpanded format, so %s appears
  // literally. The first line comes from a plain log call, the second from the message of a thrown
  // exception.
  EXPECT_NE(r.log.find("expanding formated string faulted (the name is %s)\n"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("expanding formated string faulted (cannot open %s)\n"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("still running after the unreadable arguments\n"), std::string::npos) << r.log;
}

TEST(DiagLog, UnansweredCheckEndsTheProcess) {
  TempDir dir;
  // With the box set to exit and no display available, the first failed check must end the run, so
  // the later milestone never reaches the log.
  auto result = RunProgram("diag_program", {"check"},
                           {{"ZEMBRA_TEMP", dir.Path()}, {"ZEMBRA_REGISTRY", dir.File("registry")},
                            {"ZEMBRA_MSGBOX", "exit"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
  EXPECT_NE(result.exitCode, 0);
  EXPECT_EQ(ReadFile(dir.File("diag_program.log")).find("still running"), std::string::npos);
}

TEST(DiagLog, ErrorLimitDropsLaterErrorsAndWarningsOnly) {
  // The program logs errors 1 to 27. Number 25 is the last to appear normally, no line ends in
  // error 26, and 27 leaves no trace. The notice takes their place, while milestones and quiet
  // warnings still get through.
  DiagRun r = RunDiag("limit");
  EXPECT_NE(r.log.find(" error 25\n"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find(" error 26\n"), std::string::npos);
  EXPECT_NE(r.log.find("*** TOO MANY ERRORS OR WARNINGS. ***"), std::string::npos);
  EXPECT_EQ(r.log.find(" error 27"), std::string::npos);
  EXPECT_EQ(r.log.find("a warning after the limit"), std::string::npos);
  EXPECT_NE(r.log.find("a milestone after the limit"), std::string::npos);
  // A quiet warning is written under the upper-case letter, however the limit stands.
  EXPECT_TRUE(std::regex_search(r.log, std::regex(R"(\nW diag_program\.cpp\(\d+\) +a quiet warning after the limit)")))
      << r.log;
}

TEST(DiagLog, DebuggerLayoutsAndQuietAndRawLines) {
  DiagRun r = RunDiag("layouts");
  const std::string& out = r.result.output;
  // The layout number decides where the source position goes: 0 puts the full path in front, 1 the
  // short name after the kind letter, 2 and 3 put the path or short name last, and 4 omits it. The
  // unlisted number 7 comes out like 0.
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(/diag_program\.cpp\(\d+\) : N layout 0\n)"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(N diag_program\.cpp\(\d+\) +layout 1\n)"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(N layout 2   /\S+/diag_program\.cpp\(\d+\)\n)"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(N layout 3   diag_program\.cpp\(\d+\)\n)"))) << out;
  EXPECT_NE(out.find("N layout 4\n"), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(/diag_program\.cpp\(\d+\) : N layout 7\n)"))) << out;
  // A disabled kind is neither sent to the debugger output nor kept from the file.
  EXPECT_EQ(out.find("an assert line with A disabled"), std::string::npos);
  EXPECT_NE(r.log.find("an assert line with A disabled"), std::string::npos);
  // Quiet lines never reach the debugger output.
  EXPECT_EQ(out.find("a quiet line"), std::string::npos);
  EXPECT_TRUE(std::regex_search(r.log, std::regex(R"(\nW diag_program\.cpp\(\d+\) +a quiet line\n)")));
  // A raw line is written exactly as formatted.
  EXPECT_NE(r.log.find("\nraw text|"), std::string::npos) << r.log;
  EXPECT_NE(out.find("raw text|"), std::string::npos);
}

}  // namespace
