// A second process finds the first one's window by class and title.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "test_support.h"

using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Polls every 5 ms for up to 20 seconds. The condition is tested before the deadline, so one that
// already holds returns at once.
bool WaitFor(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Runs the first instance in a background thread and talks to it through files in m_dir: it writes
// "ready" and "events", and ends when "stop" appears.
class InstanceTest : public ::testing::Test {
 protected:
  std::map<std::string, std::string> Env() {
    return {{"SDL_VIDEODRIVER", "dummy"}, {"ZEMBRA_TEMP", m_temp.Path()}};
  }
  void StartFirst(bool minimised) {
    std::vector<std::string> args{"first", m_dir.Path()};
    if (minimised) args.push_back("minimised");
    // RunProgram gives its result only when the program has ended, so it needs a thread of its
    // own. m_firstResult may be read only after the join in StopFirst.
    m_first =
        std::thread([this, args] { m_firstResult = RunProgram("window_instance", args, Env()); });
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(m_dir.File("ready")); }));
  }
  void StopFirst() {
    WriteFile(m_dir.File("stop"), "");
    m_first.join();
    EXPECT_EQ(m_firstResult.exitCode, 0) << m_firstResult.output;
  }
  int RunSecond() { return RunProgram("window_instance", {"second"}, Env()).exitCode; }

  TempDir m_temp;  // the users's private temporary folder, shared by both
  TempDir m_dir;
  std::thread m_first;
  RunResult m_firstResult;
};

TEST_F(InstanceTest, SecondInstanceRestoresAMinimisedFirst) {
  EXPECT_EQ(RunSecond(), 10);  // nothing runs yet
  StartFirst(true);
  EXPECT_EQ(RunSecond(), 12);
  EXPECT_TRUE(WaitFor(
      [&] { return ReadFile(m_dir.File("events")).find("activated") != std::string::npos; }));
  // The first instance writes its final window state just before it exits, so "normal" can be
  // looked for only after this.
  StopFirst();
  EXPECT_EQ(ReadFile(m_dir.File("events")).substr(0, 10), "activated\n");
  EXPECT_NE(ReadFile(m_dir.File("events")).find("normal"), std::string::npos);
  EXPECT_EQ(RunSecond(), 10);  // the lock went with the first instance
}

TEST_F(InstanceTest, SecondInstanceLeavesAForegroundFirstAlone) {
  StartFirst(false);
  EXPECT_EQ(RunSecond(), 11);
  // Leaves time for an unwanted activation to be recorded before the first instance is stopped;
  // the exact comparison below would then fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  StopFirst();
  EXPECT_EQ(ReadFile(m_dir.File("events")), "normal\n");
}

}  // namespace
