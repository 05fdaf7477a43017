// The command-line and environment devices, and the command line of a real process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "korvel_Par.h"
#include "par_test_support.h"
#include "test_support.h"

using par_test::Expressions;
using par_test::Reports;

namespace {

struct Found {
  int found;
  std::string value;
};

Found Lookup(qelCParBase& device, LPCSTR section, LPCSTR key) {
  Found f{0, ""};
  f.value = device.GetString(section, key, "<none>", &f.found);
  return f;
}

// Counts what the device stored.
struct CountedCmd : qelCParCmd {
  using qelCParCmd::qelCParCmd;
  int Count() const { return m_nDataSize; }
};

TEST(CommandLineDevice, WordsBecomeSectionKeyAndValue) {
  struct Query {
    LPCSTR section, key;
    int found;
    const char* value;
  };
  // Each word is split at its first '=' ("K=x=y" gives "x=y") and its label at the first backslash
  // ("Sect\Sub\Key" gives the key "Sub\Key"). Without a section it goes to "default", which a null
  // or empty section also reaches. A missing or empty value becomes "1", and a word without a key
  // is not stored. Quotes hold blanks together, and a doubled quote inside them stands for one.
  struct Case {
    const char* tail;
    int stored;
    std::vector<Query> queries;
  } cases[] = {
      {" Volume\\Path=*.vol", 1, {{"Volume", "Path", 1, "*.vol"}, {"volume", "PATH", 1, "*.vol"}}},
      {"Debug", 1, {{nullptr, "Debug", 1, "1"}, {"default", "DEBUG", 1, "1"}, {"", "debug", 1, "1"}}},
      {"Sect\\Sub\\Key=1", 1, {{"Sect", "Sub\\Key", 1, "1"}, {"Sect", "Sub", 0, "<none>"}}},
      {"=5 Sect\\=5 Sect\\", 0, {}},
      {"Volume\\Path=", 1, {{"Volume", "Path", 1, "1"}}},
      {"\"Sect\\Key=a b\"", 1, {{"Sect", "Key", 1, "a b"}}},
      {"/w \t -x", 2, {{nullptr, "/w", 1, "1"}, {nullptr, "-x", 1, "1"}}},
      {"A=1 a=2", 2, {{nullptr, "A", 1, "1"}}},  // the first of a label wins
      {"\\Key=3", 1, {{"default", "Key", 1, "3"}}},
      {"K=x=y", 1, {{nullptr, "K", 1, "x=y"}}},
      {"Sect\\\"K=say \"\"hi\"\"\"", 1, {{"Sect", "K", 1, "say \"hi\""}}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    CountedCmd cmd(c.tail);
    // The count is checked apart from the lookups, since a duplicate such as "a=2" takes a place
    // although no lookup returns it.
    EXPECT_EQ(cmd.Count(), c.stored) << c.tail;
    for (const Query& q : c.queries) {
      Found f = Lookup(cmd, q.section, q.key);
      EXPECT_EQ(f.found, q.found) << c.tail << " / " << q.key;
      EXPECT_EQ(f.value, q.value) << c.tail << " / " << q.key;
    }
  }
  // The values are kept as text and converted when read, so the 0x form gives 16.
  qelCParCmd numbers("N=0x10 F=2.75");
  EXPECT_EQ(numbers.GetInt(nullptr, "N", 0), 16);
  EXPECT_FLOAT_EQ(numbers.GetFloat(nullptr, "F", 0), 2.75f);
  BYTE bytes[4];
  DWORD size = sizeof bytes;
  EXPECT_EQ(numbers.GetBinary(nullptr, "N", bytes, &size), 0);  // no binary values here
}

TEST(CommandLineDevice, KeepsTheFirstThirtyTwoParameters) {
  std::string tail;
  // One parameter more than the device can hold, each with its own number as value, so the last
  // one kept can be told from the first one dropped.
  for (int i = 1; i <= 33; ++i) tail += " p" + std::to_string(i) + "=" + std::to_string(i);
  std::vector<par_test::Report> reports;
  CountedCmd* cmd = nullptr;
  // On the heap because it is built inside the capture but examined after it. Overflow is reported
  // once and does not spoil the entries already stored.
  reports = Reports([&] { cmd = new CountedCmd(tail.c_str()); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].expression, "m_nDataSize<PARAMS_NUMBER");
  EXPECT_NE(reports[0].text.find("Too many parameters in command line"), std::string::npos);
  EXPECT_EQ(cmd->Count(), 32);
  EXPECT_EQ(Lookup(*cmd, nullptr, "p32").value, "32");
  EXPECT_EQ(Lookup(*cmd, nullptr, "p33").found, 0);
  delete cmd;
}

TEST(CommandLineDevice, RefusesWritesAndChecksTheKey) {
  qelCParCmd cmd("K=1");
  std::vector<std::string> checks = Expressions([&] {
    EXPECT_EQ(cmd.SetString(nullptr, "K", "2"), 0);
    EXPECT_EQ(cmd.GetString(nullptr, nullptr, "d"), "d");
    // Exists runs the same key check as the getters, so an empty key is reported and not just
    // answered with 0.
    EXPECT_EQ(cmd.Exists(nullptr, ""), 0);
  });
  EXPECT_EQ(checks, (std::vector<std::string>{"0", "lpszKey!=0", "(int)strlen(lpszKey)>0"}));
}

TEST(CommandLineDevice, TheTailFollowsTheProgram) {
  // After a quoted program name the tail starts right behind the closing quote and keeps the
  // blank. After a bare name the blank is skipped. A quote that is never closed swallows the whole
  // line and leaves no tail.
  const struct {
    const char* line;
    const char* tail;
  } cases[] = {
      {"\"/opt/my game/zembra\" Debug K=1", " Debug K=1"},
      {"zembra Debug", "Debug"},
      {"\"/opt/zembra\"", ""},
      {"\"/opt/unclosed Debug", ""},
      {"zembra", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qeliParCommandLineTail(c.line), c.tail) << c.line;
}

TEST(EnvironmentDevice, ReadsTheVariableNamedSectionBackslashKey) {
  // The backslash is part of the variable's name, and an empty section still leaves it in front,
  // as in "\Lonely". A shell could not assign such names directly, but setenv accepts them.
  setenv("Volume\\Path", "*.vol;*.v02", 1);
  setenv("\\Lonely", "7", 1);
  setenv("EnvTest\\Bytes", "1 2 3", 1);
  setenv("EnvTest\\Empty", "", 1);
  qelCParEnv env;
  Found f = Lookup(env, "Volume", "Path");
  EXPECT_EQ(f.found, 1);
  EXPECT_EQ(f.value, "*.vol;*.v02");
  EXPECT_EQ(env.GetInt("", "Lonely", 0), 7);
  EXPECT_EQ(Lookup(env, "EnvTest", "Missing").found, 0);
  // A variable set to an empty text exists, even though reading it as a number fails further down.
  EXPECT_EQ(env.Exists("EnvTest", "Empty"), 1);

  BYTE bytes[2];
  DWORD size = sizeof bytes;
  std::vector<par_test::Report> reports = Reports([&] {
    // Three values do not fit the two-byte buffer, and this is reported with the same message as a
    // wrong type.
    EXPECT_EQ(env.GetBinary("EnvTest", "Bytes", bytes, &size), 0);
    int found = 1;
    EXPECT_EQ(env.GetInt("EnvTest", "Empty", 5, &found), 5);  // an empty text is no number
    EXPECT_EQ(found, 0);
    EXPECT_EQ(env.SetString("Volume", "Path", "x"), 0);
  });
  // One report for the bytes, two for the empty number (first the conversion, then the device) and
  // one for the write.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].expression, "(0)");
  EXPECT_NE(reports[0].text.find("Different data type or syntax error occured while examining data under key "
                                 "EnvTest\\Bytes in the ENVIRONMENT (you have requested BINARY data type)"),
            std::string::npos)
      << reports[0].text;
  EXPECT_EQ(reports[1].expression, "(int)strlen(lpszSrc)>0");
  EXPECT_EQ(reports[2].expression, "(0)");
  EXPECT_NE(reports[2].text.find("(you have requested INTEGER data type)"), std::string::npos);
  EXPECT_EQ(reports[3].expression, "0");  // refused write
  // The size is in and out, so it is set again before the next try and does not depend on what the
  // failed call left there.
  size = sizeof bytes;
  setenv("EnvTest\\Bytes", "0x10, 0x20", 1);
  EXPECT_EQ(env.GetBinary("EnvTest", "Bytes", bytes, &size), 1);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(bytes[1], 0x20);
  // The environment belongs to the whole process, so the names are removed before other tests run.
  for (const char* name : {"Volume\\Path", "\\Lonely", "EnvTest\\Bytes", "EnvTest\\Empty"}) unsetenv(name);
}

// The process's own command line, read by a program started with arguments.
TEST(ProcessCommandLine, ArgumentsWithBlanksStayWholeAndComeFirst) {
  // Gives this test a registry file of its own. The child gets the same name through its
  // environment, so its write does not reach the registry of other tests.
  par_test::FreshRegistry registry;
  std::vector<std::string> args = {"Sect\\Key=a b", "Debug", "", "Volume\\Path=*.cmd", "Q=say \"hi\""};
  std::map<std::string, std::string> env = {
      {"ZEMBRA_REGISTRY", registry.File()},
      {"ZEMBRA_TEMP", par_test::Folder() + "/temp"},
      {"XDG_CONFIG_HOME", par_test::Folder() + "/config"},
      {"ZEMBRA_MSGBOX", "ignore,ok"},
      {"PROBE_WRITE", "Volume\\Path=*.reg"},
      {"PROBE_QUERIES", "Sect\\Key;default\\Debug;Volume\\Path;default\\Q"},
  };
  testing_support::RunResult r = testing_support::RunProgram("par_probe", args, env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The line is rebuilt from the separate arguments: those with blanks are quoted, inner quotes
  // are doubled and the empty argument disappears.
  EXPECT_NE(r.output.find(" \"Sect\\Key=a b\" Debug Volume\\Path=*.cmd \"Q=say \"\"hi\"\"\"\n"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Sect\\Key found=1 value=[a b] from=[Command line\n]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("default\\Debug found=1 value=[1] from=[Command line\n]"), std::string::npos);
  // Written to the registry first, still read from the command line.
  EXPECT_NE(r.output.find("wrote to [Registry\n]"), std::string::npos) << r.output;
  // The registry now holds "*.reg" under the same label, so reading "*.cmd" proves that the
  // command line is asked before it.
  EXPECT_NE(r.output.find("Volume\\Path found=1 value=[*.cmd] from=[Command line\n]"), std::string::npos);
  EXPECT_NE(r.output.find("default\\Q found=1 value=[say \"hi\"] from=[Command line\n]"), std::string::npos);

  // Thirty-three parameters on a real command line: the first 32 are kept.
  std::vector<std::string> many;
  // The same limit as in the device test above, this time through the start of a real process.
  for (int i = 1; i <= 33; ++i) many.push_back("p" + std::to_string(i) + "=" + std::to_string(i));
  env["PROBE_QUERIES"] = "default\\p32;default\\p33";
  env.erase("PROBE_WRITE");
  r = testing_support::RunProgram("par_probe", many, env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Too many parameters in command line"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("default\\p32 found=1 value=[32]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("default\\p33 found=0"), std::string::npos) << r.output;
}

}  // namespace
