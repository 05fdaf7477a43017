#include <gtest/gtest.h>

#include <string>

#include "release_env.h"
#include "test_support.h"

namespace {

std::string RunWriter(const std::vector<std::string>& args) {
  testing_support::TempDir dir;
  auto run = testing_support::RunProgram("release_log_writer", args, release_env::ProgramEnv(dir));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return testing_support::ReadFile(dir.File("release_log_writer.log"));
}

}  // namespace

TEST(ReleaseLog, LinesAreTheBareMessageCutBeforeTheLineFeed) {
  const std::string log = RunWriter({});
  // No kind column, no location; 1022 characters of the 2000 and the line feed.
  const std::string expected = std::string(1022, 'x') + "\nplain 42\ndone\n";
  EXPECT_EQ(log.substr(0, expected.size()), expected);
  // Nothing is counted, so the run ends with no completion summary.
  EXPECT_EQ(log.find("Completed"), std::string::npos);
}

TEST(ReleaseLog, AnArgumentThatFaultsBecomesTheInvalidFormatLine) {
  const std::string log = RunWriter({"fault"});
  const std::string expected = std::string(1022, 'x') + "\nplain 42\nInvalid format or arguments (bad %s)\ndone\n";
  EXPECT_EQ(log.substr(0, expected.size()), expected);
}
