// The parameter store: precedence of the six devices, writes, missing values,
// the library-wide store and the application names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvel_Par.h"
#include "korvel_Tools.h"
#include "par_test_support.h"
#include "platform/files.h"
#include "test_support.h"

using par_test::Expressions;
using par_test::Reports;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// These tests build parameter stores over a registry file made fresh for each test, and an ini
// file where a test asks for one, then check which devices answered a read or took a write through
// GetLastOperDevices. The code parameters here fill the override and default devices for the whole
// program, so a key such as Six is present in both before a test adds anything. The last tests
// cover the application names, which are state of the whole program and also decide the ini path
// and the registry key.
qelCODEPARAMETER(g_overSix, "StoreTest", "Six", "override", 0.0, qelCCodeParameter::CP_OVERRIDE);
qelCODEPARAMETER(g_overFive, "StoreTest", "Five", "override", 0.0, qelCCodeParameter::CP_OVERRIDE);
qelCODEPARAMETER(g_defSix, "StoreTest", "Six", "default", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_defFive, "StoreTest", "Five", "default", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_defFour, "StoreTest", "Four", "default", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_defThree, "StoreTest", "Three", "default", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_defTwo, "StoreTest", "Two", "default", 0.0, qelCCodeParameter::CP_DEFAULT);
qelCODEPARAMETER(g_bin, "StoreTest", "Bin", "1 2 3", 0.0, qelCCodeParameter::CP_DEFAULT);

// Each test has its own registry and, when it asks for one, the store's ini file
// ("<sub-name>\<name>.ini" in the configuration folder).
class ParameterStore : public ::testing::Test {
 protected:
  // The ini file and the environment variables outlive a test, so what stayed behind would answer
  // reads in the next one. Removing a file or variable that is not there does no harm, so this
  // also suits tests that made neither.
  void TearDown() override {
    std::remove(IniPath().c_str());
    unsetenv("StoreTest\\Six");
    unsetenv("StoreTest\\Seven");
  }
  static std::string IniPath() {
    return par_test::ConfigFolder() + qelCPar::GetApplicationSubName() + "/" + qelCPar::GetApplicationName() +
           ".ini";
  }
  // Call this before building the store: a store built while the ini file is absent does not write
  // one.
  static void MakeIni(const std::string& content) {
    plat::MakeFolders(par_test::ConfigFolder() + qelCPar::GetApplicationSubName());
    WriteFile(IniPath(), content);
  }
  // The sub-name is spelled out as default, so this key is right only while the program runs under
  // that sub-name.
  static std::string AppKey() { return "Software\\quenvar\\" + qelCPar::GetApplicationName() + "\\default"; }

  // Built before the test body runs, so a store made there works on the fresh file.
  par_test::FreshRegistry m_registry;
};

// A store whose command-line device reads the given arguments instead of the process's.
struct StoreWithCommandLine : qelCPar {
  // The base constructor has already registered the usual devices, so registering under CMDLINE
  // here puts this device in the place of the one for the real command line.
  explicit StoreWithCommandLine(LPCSTR lpszArguments) {
    RegisterDevice(new qelCParCmd(lpszArguments), CMDLINE, "Command line");
  }
};

// Keys are named by how high their best device stands, and most also have values further down. Six
// is in the environment, the overrides, the registry, the ini file and the defaults, and must come
// from the environment. Two has only its code default, and One is nowhere.
TEST_F(ParameterStore, ReadsTakeTheFirstDeviceThatHasTheValue) {
  MakeIni("[StoreTest]\nSix=ini\nFive=ini\nFour=ini\nThree=ini\n");
  setenv("StoreTest\\Six", "environment", 1);
  setenv("StoreTest\\Seven", "environment", 1);
  StoreWithCommandLine store("StoreTest\\Seven=cmdline");
  qelCParBase* reg = store.GetDevice(qelCPar::REGISTRY);
  // Writes to the registry device alone. A write through the store would also reach the ini file
  // and replace the "ini" values that Three and its neighbours are compared with.
  for (const char* key : {"Six", "Five", "Four"}) reg->SetString("StoreTest", key, "registry");
  const struct {
    const char* key;
    const char* value;
    const char* device;
    const char* existsDevice;  // the registry's Exists asks for a key, not a value
  } cases[] = {
      {"Seven", "cmdline", "Command line\n", "Command line\n"},
      {"Six", "environment", "Envirnoment\n", "Envirnoment\n"},
      {"Five", "override", "Code overrides\n", "Code overrides\n"},
      {"Four", "registry", "Registry\n", "INI file\n"},
      {"Three", "ini", "INI file\n", "INI file\n"},
      {"Two", "default", "Code defaults\n", "Code defaults\n"},
      {"One", "none", "NO DEVICE", "NO DEVICE"},
  };
  for (const auto& c : cases) {
    // Starts at a value that is neither 0 nor 1, so the check fails if GetString leaves it unset.
    int found = -1;
    EXPECT_EQ(store.GetString("StoreTest", c.key, "none", &found), c.value) << c.key;
    EXPECT_EQ(found, std::string(c.value) != "none") << c.key;
    EXPECT_EQ(store.GetLastOperDevices(), c.device) << c.key;
    EXPECT_EQ(store.Exists("StoreTest", c.key), std::string(c.value) != "none") << c.key;
    // Only Four differs from the read above: the registry holds it as a value and not as a key, so
    // Exists passes on and stops at the ini file.
    EXPECT_EQ(store.GetLastOperDevices(), c.existsDevice) << c.key;
  }
  // Nothing but the engine's own code default gives the volume pattern.
  EXPECT_EQ(store.GetString("Volume", "Path"), "*.vol;*.exe");
  EXPECT_EQ(store.GetLastOperDevices(), "Code defaults\n");
}

// Mixed is stored as text, and the registry device goes by the stored type: "12" is refused as an
// integer though it looks like one. No later device has the key, so the caller's default 1 comes
// back with one report.
TEST_F(ParameterStore, AValueThatCannotBeConvertedLetsTheSearchGoOn) {
  qelCPar store;
  store.GetDevice(qelCPar::REGISTRY)->SetString("StoreTest", "Mixed", "12");
  store.GetDevice(qelCPar::REGISTRY)->SetInt("StoreTest", "Number", 5);
  int found = 0;
  std::vector<std::string> checks = Expressions([&] { EXPECT_EQ(store.GetInt("StoreTest", "Mixed", 1, &found), 1); });
  EXPECT_EQ(checks, std::vector<std::string>{"(0)"});
  EXPECT_EQ(found, 0);
  EXPECT_EQ(store.GetInt("StoreTest", "Number", 0), 5);
  EXPECT_EQ(store.GetLastOperDevices(), "Registry\n");
}

// The getters without a default report a missing value and return an empty or zero one. Given a
// default, as in the last line, the same lookup stays silent, since the caller has said what to
// expect.
TEST_F(ParameterStore, AMissingValueIsReportedByTheShortGetters) {
  qelCPar store;
  std::vector<par_test::Report> reports = Reports([&] {
    EXPECT_EQ(store.GetString("Nope", "Nothing"), "");
    EXPECT_EQ(store.GetInt("Nope", "Nothing"), 0);
    EXPECT_EQ(store.GetFloat("Nope", "Nothing"), 0.0f);
  });
  ASSERT_EQ(reports.size(), 3u);
  for (const auto& r : reports) {
    EXPECT_EQ(r.expression, "0");
    EXPECT_NE(r.text.find("There is no value under Nope\\Nothing key in parameters"), std::string::npos) << r.text;
  }
  EXPECT_EQ(store.GetLastOperDevices(), "NO DEVICE");
  EXPECT_TRUE(Expressions([&] { EXPECT_EQ(store.GetString("Nope", "Nothing", "d"), "d"); }).empty());
}

TEST_F(ParameterStore, WritesGoToTheRegistryThenTheIniFile) {
  // Even an empty file counts: it has to exist before the store is built for the ini device to
  // take the writes below.
  MakeIni("");
  qelCPar store;
  EXPECT_EQ(store.SetString("Volume", "Path", "*.vol;*.v01"), 1);
  EXPECT_EQ(store.GetLastOperDevices(), "Registry\nINI file\n");
  EXPECT_EQ(ReadFile(IniPath()), "[Volume]\nPath=*.vol;*.v01\n");
  EXPECT_EQ(store.GetString("Volume", "Path"), "*.vol;*.v01");
  // A write names each device that took it, but a read names only the first one that answered.
  EXPECT_EQ(store.GetLastOperDevices(), "Registry\n");
  EXPECT_EQ(store.SetInt("Sect", "Int", 3), 1);
  EXPECT_EQ(store.SetFloat("Sect", "Float", 1.5f), 1);
  const BYTE bytes[] = {9, 8};
  EXPECT_EQ(store.SetBinary("Sect", "Bin", bytes, sizeof bytes), 1);
  EXPECT_EQ(store.GetLastOperDevices(), "Registry\nINI file\n");
  // The ini file holds text: 1.5 is written with six decimals, and the bytes 9 and 8 become two
  // hexadecimal numbers with a blank after each, so the Bin line ends in a blank.
  EXPECT_EQ(ReadFile(IniPath()), "[Volume]\nPath=*.vol;*.v01\n[Sect]\nInt=3\nFloat=1.500000\nBin=0x09 0x08 \n");
}

// A result of 1 is no proof that anything was stored. Only the device list tells, and here it is
// empty, whereas a failed read gives "NO DEVICE".
TEST_F(ParameterStore, AWriteThatEveryDeviceRefusesStillSucceeds) {
  // A registry file below a plain file cannot be written; there is no ini file.
  std::string blocker = par_test::Folder() + "/blocker";
  WriteFile(blocker, "x");
  setenv("ZEMBRA_REGISTRY", (blocker + "/registry").c_str(), 1);
  qelCPar store;
  EXPECT_EQ(store.SetString("Volume", "Path", "*.vol"), 1);
  EXPECT_EQ(store.GetLastOperDevices(), "");
  EXPECT_EQ(store.SetInt("Volume", "Count", 1), 1);
  EXPECT_EQ(store.GetLastOperDevices(), "");
}

// Bin has three bytes in the registry, the ini file and the code defaults, so a buffer of two
// fails in each and the search runs to its end. The size is the capacity going in and the byte
// count coming out, 0 after a failure.
TEST_F(ParameterStore, BinaryReadsWithTooSmallABuffer) {
  MakeIni("[StoreTest]\nBin=4 5 6\n");
  qelCPar store;
  const BYTE bytes[] = {1, 2, 3};
  store.GetDevice(qelCPar::REGISTRY)->SetBinary("StoreTest", "Bin", bytes, sizeof bytes);
  BYTE buffer[8] = {};
  DWORD size = 2;
  std::vector<par_test::Report> reports =
      Reports([&] { EXPECT_EQ(store.GetBinary("StoreTest", "Bin", buffer, &size), 0); });
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(store.GetLastOperDevices(), "NO DEVICE");
  // The registry's value is too big without a report; the two text devices report.
  ASSERT_EQ(reports.size(), 2u);
  // Reports come in search order, the ini file before the code defaults.
  EXPECT_NE(reports[0].text.find("in the INI file (you have requested BINARY"), std::string::npos);
  EXPECT_NE(reports[1].text.find("in the CODE (you have requested BINARY"), std::string::npos);
  // The failed read left 0 here, so the capacity must be set again before the next call.
  size = 3;
  EXPECT_EQ(store.GetBinary("StoreTest", "Bin", buffer, &size), 1);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(store.GetLastOperDevices(), "Registry\n");
}

TEST_F(ParameterStore, TheLibraryWideStoreWritesBelowTheApplicationKey) {
  ASSERT_NE(qelCPar::Default(), nullptr);
  EXPECT_EQ(qelCPar::DefaultGetString("Volume", "Path"), "*.vol;*.exe");
  EXPECT_EQ(qelCPar::DefaultSetString("Volume", "Path", "*.vol;*.v01"), 1);
  // Reads past the store with the raw helpers. Reading through the store alone would not notice a
  // wrong key, since it would look in the same wrong place.
  HKEY key = qelRegOpen(win::HKEY_CURRENT_USER, (AppKey() + "\\Volume").c_str(), 0);
  char text[32] = {};
  DWORD size = sizeof text;
  EXPECT_EQ(qelRegGetString(key, "Path", text, &size), 1);
  qelRegClose(key);
  EXPECT_STREQ(text, "*.vol;*.v01");
  EXPECT_EQ(qelCPar::DefaultGetString("Volume", "Path"), "*.vol;*.v01");
  // The ini file did not exist when the store was built: it is not written.
  EXPECT_FALSE(plat::FileExists(IniPath()));

  EXPECT_EQ(qelCPar::DefaultSetInt("Sect", "Int", 12), 1);
  EXPECT_EQ(qelCPar::DefaultGetInt("Sect", "Int"), 12);
  EXPECT_EQ(qelCPar::DefaultSetFloat("Sect", "Float", 2.5f), 1);
  EXPECT_FLOAT_EQ(qelCPar::DefaultGetFloat("Sect", "Float"), 2.5f);
  const BYTE bytes[] = {7};
  EXPECT_EQ(qelCPar::DefaultSetBinary("Sect", "Bin", bytes, 1), 1);
  BYTE back[2] = {};
  // A capacity above the stored length is fine: two bytes are offered for a value of one.
  DWORD backSize = sizeof back;
  EXPECT_EQ(qelCPar::DefaultGetBinary("Sect", "Bin", back, &backSize), 1);
  EXPECT_EQ(back[0], 7);
  EXPECT_EQ(Expressions([] { EXPECT_EQ(qelCPar::DefaultGetInt("Sect", "Missing"), 0); }),
            std::vector<std::string>{"0"});
}

TEST_F(ParameterStore, DevicesByIdAndTheirNames) {
  qelCPar store;
  // Relies on the ids being consecutive between the two end markers, which are themselves no
  // devices: asking for either gives null and one report.
  for (int id = qelCPar::CMDLINE; id <= qelCPar::DEFAULTS; ++id) EXPECT_NE(store.GetDevice(id), nullptr) << id;
  EXPECT_NE(dynamic_cast<qelCParCmd*>(store.GetDevice(qelCPar::CMDLINE)), nullptr);
  EXPECT_NE(dynamic_cast<qelCParIni*>(store.GetDevice(qelCPar::INIFILE)), nullptr);
  EXPECT_EQ(Expressions([&] {
              EXPECT_EQ(store.GetDevice(qelCPar::_FIRST_DEVICE), nullptr);
              EXPECT_EQ(store.GetDevice(qelCPar::_LAST_DEVICE), nullptr);
            }),
            (std::vector<std::string>{"nDeviceId>_FIRST_DEVICE&&nDeviceId<_LAST_DEVICE",
                                      "nDeviceId>_FIRST_DEVICE&&nDeviceId<_LAST_DEVICE"}));
}

// The text is split at its first backslash, so "A\B\C" gives A and "B\C". An empty name falls back
// to the program's file name without folder and extension, here Game, and an empty sub-name to
// default.
TEST(ApplicationNames, SplitRules) {
  const struct {
    const char* text;
    const char* name;
    const char* subName;
  } cases[] = {
      {"Tool\\Beta", "Tool", "Beta"},  {"Tool\\", "Tool", "default"}, {"Tool", "Tool", "default"},
      {"", "Game", "default"},         {"\\Beta", "Game", "Beta"},    {"A\\B\\C", "A", "B\\C"},
  };
  for (const auto& c : cases) {
    std::string name, subName;
    qeliParSplitApplicationName(c.text, "/opt/zembra/Game.exe", name, subName);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(subName, c.subName) << c.text;
  }
  // A null text is treated like an empty one, and a file name without an extension is taken whole.
  std::string name, subName;
  qeliParSplitApplicationName(nullptr, "/opt/zembra/zembra_d", name, subName);
  EXPECT_EQ(name, "zembra_d");
}

TEST(ApplicationNames, ThisProgramHasNoMacroAndAProgramWithOneIsNamedByIt) {
  EXPECT_EQ(qelCPar::GetApplicationName(), "test_engine_storage_par");
  EXPECT_EQ(qelCPar::GetApplicationSubName(), "default");
  // The macro fixes the names of the program it is compiled into, so the other case needs a
  // program of its own. The variables keep that program's files inside the private folder too.
  testing_support::RunResult r = testing_support::RunProgram(
      "par_probe", {}, {{"ZEMBRA_TEMP", par_test::Folder() + "/temp"}, {"ZEMBRA_MSGBOX", "ignore,ok"},
                        {"ZEMBRA_REGISTRY", par_test::Folder() + "/probe_registry"},
                        {"XDG_CONFIG_HOME", par_test::Folder() + "/config"}});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("name=Probe sub=Beta"), std::string::npos) << r.output;
}

TEST(ApplicationNames, ReinitializeTakesOnlyTwoRealNames) {
  // Copies, because Reinitialize changes the names for the whole program and the last line needs
  // the old ones.
  const std::string name = qelCPar::GetApplicationName();
  const std::string subName = qelCPar::GetApplicationSubName();
  // One bad argument rejects the whole call: the valid "x" beside it is not taken over either.
  EXPECT_EQ(Expressions([] {
              qelCPar::Reinitialize(nullptr, "x");
              qelCPar::Reinitialize("x", "");
            }),
            (std::vector<std::string>{"lpszApplicationName!=0", "(int)strlen(lpszApplicationSubname)>0"}));
  EXPECT_EQ(qelCPar::GetApplicationName(), name);
  EXPECT_EQ(qelCPar::GetApplicationSubName(), subName);

  qelCPar::Reinitialize("Other", "Gamma");
  EXPECT_EQ(qelCPar::GetApplicationName(), "Other");
  // A registry device built without arguments takes its base key from the names in force at that
  // moment.
  EXPECT_EQ(qelCParReg().m_szSubBaseKey, "Software\\quenvar\\Other\\Gamma");
  // Later tests depend on the old names. The checks above do not end the test when they fail, so
  // this line is still reached.
  qelCPar::Reinitialize(name.c_str(), subName.c_str());
}

}  // namespace
