/*
 * Checks the choice of tick function, the library clock, the system probes, the detection of the
 * Internet Explorer version and the list of loaded modules. The tick choice is tested on the real
 * clocks and again with stub functions and given step sizes. The version detection is tested first
 * through its conversion tables and then through registry values, which the test writes and
 * removes one after the other in the private registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "korvel_Diag.h"
#include "korvel_System.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "test_support.h"

namespace {

using testing_support::TempDir;

// Private registry and temporary folder, set before the first line is logged.
testing_support::PrivateEnvironment g_environment;

// Logs a line of its own first, so that the lines before it have reached the file when it is read.
std::string Log() {
  qelLOG('T', "-- flush --");
  return testing_support::ReadFile(qelGetLogName());
}

TEST(TickTest, ResolutionIsChosenAtLoadFromTheClocksSteps) {
  // Nothing in this test sets the function pointers, so they must be in place already.
  ASSERT_NE(qelGetTickCount, nullptr);
  ASSERT_NE(qeliSysGetTickCount, nullptr);
  const double resolution = qeliSysGetTickResolution();
  EXPECT_GE(resolution, 1.0);
  EXPECT_LT(resolution, 20.0);
  // The finer of the two clocks is chosen, so the resolution is the smaller of the two steps.
  EXPECT_DOUBLE_EQ(resolution, std::min(plat::SystemTickStepMs(), plat::PreciseTickStepMs()));
  EXPECT_EQ(g_dwGetTickResolution, resolution);
  EXPECT_TRUE(g_cntMain.m_fStarted);
}

// The table tells these two stubs apart by address, not by what they return.
DWORD SystemTick() { return 1; }
DWORD Timer() { return 2; }

TEST(TickTest, FinerFunctionWinsAndCoarseTicksUseTheCounter) {
  struct Case {
    double system, timer;
    std::int64_t frequency;
    // The two functions differ only when even the finer step is coarse and a counter frequency is
    // given. Steps of 15.6 and 10.0 choose Timer for the system tick and qelGetTickCount3 for
    // general use, while the resolution stays at Timer's 10.0.
    qelTICKFUNCTION wantSystem, wantGeneral;
    double wantResolution;
  } cases[] = {
      {10.0, 1.0, 1000000000, Timer, Timer, 1.0},                // a 1 ms timer is used as it is
      {10.0, 10.0, 1000000000, Timer, qelGetTickCount3, 10.0},   // tie: the timer; coarse: the counter
      {10.0, 10.0, 0, Timer, Timer, 10.0},                       // no counter to fall back on
      {1.0, 10.0, 1000000000, SystemTick, SystemTick, 1.0},      // the system tick is finer
      {15.6, 10.0, 1000000000, Timer, qelGetTickCount3, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << " / " << c.timer << " / " << c.frequency);
    qeliTICKCHOICE choice = qeliChooseTickFunctions(SystemTick, c.system, Timer, c.timer, c.frequency);
    EXPECT_EQ(choice.system, c.wantSystem);
    EXPECT_EQ(choice.general, c.wantGeneral);
    EXPECT_EQ(choice.resolution, c.wantResolution);
  }
}

int g_calls = 0;
// Calls 0 to 2 return 0, calls 3 to 5 return 5, and so on. Repeated values are not steps, so the
// mean is 5 and not 5 / 3.
DWORD StepsOfFiveEveryThirdCall() { return static_cast<DWORD>(g_calls++ / 3 * 5); }
DWORD Frozen() { return 7; }
DWORD PreciseTimer() { return plat::PreciseTickMs(); }

TEST(TickTest, TickCountTestGivesTheMeanStep) {
  // Starts the stub's sequence at 0 again, also when the test is repeated in one process.
  g_calls = 0;
  EXPECT_DOUBLE_EQ(qelTickCountTest(StepsOfFiveEveryThirdCall), 5.0);
  // A millisecond timer never steps by less than a millisecond; how much more depends on the load.
  EXPECT_GE(qelTickCountTest(PreciseTimer), 1.0);
}

TEST(TickTest, FrozenTickFunctionDoesNotHang) {
  // It is taken to step by at least the second waited for it.
  EXPECT_GE(qelTickCountTest(Frozen), 1000.0);
}

TEST(ClockTest, TimeFollowsTheTimerAndNeverGoesBack) {
  // Both clocks count from the same origin, one in seconds and one in milliseconds; the half
  // second allows for a delay between the two readings.
  EXPECT_NEAR(qelGetTime(), plat::PreciseTickMs() / 1000.0, 0.5);
  double last = qelGetTime();
  DWORD lastTick = qelGetTickCount();
  const DWORD start = plat::PreciseTickMs();
  // The unsigned difference stays right when the tick count wraps round to 0.
  while (plat::PreciseTickMs() - start < 30) {
    const double now = qelGetTime();
    ASSERT_GE(now, last);
    last = now;
    const DWORD tick = qelGetTickCount();
    // Read as signed, the difference is +1 for a wrap from 0xFFFFFFFF to 0, where a plain
    // comparison would see a step back.
    ASSERT_GE(static_cast<std::int32_t>(tick - lastTick), 0);
    lastTick = tick;
  }
  // The millisecond clock reads the library clock: it lies between two readings of it.
  const double before = qelGetTime() * 1000.0;
  const double ms = static_cast<double>(qelGetTickCount3());
  const double after = qelGetTime() * 1000.0;
  // A count of whole milliseconds can differ from the exact time by up to one, hence the margin on
  // both sides.
  EXPECT_GE(ms, before - 1.0);
  EXPECT_LE(ms, after + 1.0);
  // The loop ran for at least 30 ms on the precise timer; one is taken off for rounding between
  // the two clocks.
  EXPECT_GE(after - start, 29.0);
}

TEST(ProbeTest, ProbesAnswerForThisSystem) {
  EXPECT_EQ(qelIsWindowsNT(), 0);
  EXPECT_EQ(qelGetDirectXVersion(), 0);
  EXPECT_STREQ(qelGetDirectXVersionDesc(), "not installed");
#if defined(__x86_64__)
  EXPECT_EQ(qelIsMMXPresent(), 1);
#endif
  std::uint64_t tsc = 0;
  if (plat::ReadTimeStampCounter(tsc)) {
    const DWORD mhz = qelGetProcessorSpeed();
    EXPECT_GT(mhz, 100u);
    EXPECT_LT(mhz, 20000u);
    // The second call must repeat the number exactly, which a new measurement could miss by a few
    // MHz.
    EXPECT_EQ(qelGetProcessorSpeed(), mhz);
  }
}

TEST(IEVersionTest, VersionTextTable) {
  // Several rows sit on either side of a limit: build 2613 of 5.00 gives IE_50OF2000 and 2614
  // gives IE_50WIN98SE. An empty text or one without a number gives IE_UNKNOWN.
  const struct {
    const char* text;
    qelIEVERSION want;
  } cases[] = {
      {"4.72.3110.8", IE_401SP1},    {"5.00.2314.1003", IE_50OF2000}, {"5.00.2614", IE_50WIN98SE},
      {"5.00.2613.1", IE_50OF2000},  {"5.00.2014.0216", IE_50},       {"5.00.0910.1309", IE_50B2},
      {"5.00.0518.10", IE_50B1},     {"5.00.0517", IE_UNKNOWN},       {"4.72.3612.1713", IE_401SP2},
      {"4.72.2106.8", IE_401},       {"4.72.1712.3", IE_40},          {"4.72.1008", IE_40PP2},
      {"4.72.544", IE_40PP1},        {"4.72.543", IE_401SP2},         {"4.71.1712.6", IE_401SP2},
      {"6.0.2600.0000", IE_50WIN98SE}, {"3.0", IE_UNKNOWN},           {"", IE_UNKNOWN},
      {"five", IE_UNKNOWN},
  };
  for (const auto& c : cases) EXPECT_EQ(qeliIEVersionFromText(c.text), c.want) << c.text;
}

TEST(IEVersionTest, BuildAndIVerTables) {
  // Each limit is the first build of its version: 519 is unknown, 520 to 1154 give IE_20W95, and
  // 1155 starts IE_30.
  const struct {
    DWORD build;
    qelIEVERSION want;
  } builds[] = {{519, IE_UNKNOWN}, {520, IE_20W95}, {1154, IE_20W95}, {1155, IE_30},
                {1158, IE_30OSR2}, {1215, IE_301},  {1299, IE_301},   {1300, IE_302}};
  for (const auto& c : builds) EXPECT_EQ(qeliIEVersionFromBuild(c.build), c.want) << c.build;
  EXPECT_EQ(qeliIEVersionFromIVer(100), IE_10W95);
  EXPECT_EQ(qeliIEVersionFromIVer(101), IE_20WNT);
  EXPECT_EQ(qeliIEVersionFromIVer(102), IE_20W95);
  EXPECT_EQ(qeliIEVersionFromIVer(103), IE_UNKNOWN);
}

TEST(IEVersionTest, ReadFromTheLocalMachineKey) {
  EXPECT_EQ(qelIEVersion(), IE_UNKNOWN);  // no such key on this system

  HKEY key = nullptr;
  ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer",
                                win::KEY_ALL_ACCESS, &key, nullptr),
            win::ERROR_SUCCESS);
  const char version[] = "5.00.2614";
  // The size of the array counts the closing null, which belongs to a REG_SZ value.
  win::RegSetValueEx(key, "Version", win::REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
  EXPECT_EQ(qelIEVersion(), IE_50WIN98SE);

  // Each value is removed before the next is written, so only one source can give the answer.
  // Build 1250 lies between 1215 and 1300, hence IE_301.
  win::RegDeleteValue(key, "Version");
  DWORD build = 1250;
  win::RegSetValueEx(key, "Build", win::REG_DWORD, reinterpret_cast<const BYTE*>(&build), sizeof build);
  EXPECT_EQ(qelIEVersion(), IE_301);

  win::RegDeleteValue(key, "Build");
  DWORD iver = 101;
  win::RegSetValueEx(key, "IVer", win::REG_DWORD, reinterpret_cast<const BYTE*>(&iver), sizeof iver);
  EXPECT_EQ(qelIEVersion(), IE_20WNT);
  win::RegCloseKey(key);
}

TEST(IEVersionTest, Texts) {
  EXPECT_STREQ(qelIEVersionStr(IE_UNKNOWN), "no IE installed or error while retrieving information");
  EXPECT_STREQ(qelIEVersionStr(IE_50WIN98SE), "Internet Explorer 5 (Windows 98 Second Edition)");
  // 19 has no version text of its own and gets the fallback text.
  EXPECT_STREQ(qelIEVersionStr(static_cast<qelIEVERSION>(19)), "Fatal error in detection subroutine");
}

TEST(ModulesTest, LoadedModulesAreLogged) {
  qeliEnumModules();
  const std::string log = Log();
  EXPECT_NE(log.find("libkorvel_O.so"), std::string::npos);
  // The slash and the line end make the whole file name match, not just a part of a longer one.
  EXPECT_NE(log.find("/" + plat::ProgramName() + "\n"), std::string::npos);
}

}  // namespace
