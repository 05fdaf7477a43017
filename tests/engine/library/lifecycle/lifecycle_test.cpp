/*
 * Takes the engine through start, messages and stop, mostly without a window, and checks the order
 * of the classes, the log and the object tree. Four test classes are registered before the tests
 * run; the procedures of two of them append to g_calls, and helpers turn the quit chain and the
 * log into lists of names that can be compared in the same way. Engine state is global, so the
 * fixture demands a stopped engine before each test and stops a running one afterwards. The last
 * test runs a separate program that has a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/check_log.h"
#include "korvel_Engine.h"
#include "korvel_Par.h"
#include "korvel_System.h"
#include "platform/window.h"

using Names = std::vector<std::string>;

namespace {

// What the class procedures saw: "class message" in the order they were called.
std::vector<std::string> g_calls;
// Both switches are read by the class procedures below and set back in SetUp, so a test that
// breaks off early does not affect the next one.
bool g_refuseCreation = false;
// 0 means that no message is swallowed.
UINT g_swallowedMessage = 0;

// Writes the message as a number: WM_CREATE shows up as "early 1" and WM_DESTROY as "early 2".
void Record(const char* lpszClass, const qelCClass::CExData* lpExData) {
  g_calls.push_back(std::string(lpszClass) + " " + std::to_string(lpExData->m_uMessage));
}

}  // namespace

// Registered first: a class of the program without a procedure.
class CLifePlain : public qelCObject {
  qelDECLARE_CLASS(CLifePlain)
  using qelCObject::qelCObject;
};
// The place of this line matters: the start test expects this class last although it is registered
// first.
qelIMPLEMENT_CLASS(CLifePlain, qelCObject, nullptr)

// An engine-named class without a procedure.
class qelCLifeNamed : public qelCObject {
  qelDECLARE_CLASS(qelCLifeNamed)
};
// Registered after CLifePlain but initialised before it, because of its engine name.
qelIMPLEMENT_CLASS(qelCLifeNamed, qelCObject, nullptr)

// Two classes with procedures; the earlier one may refuse the creation message.
static void EarlyProc(qelCClass::CExData* lpExData) {
  Record("early", lpExData);
  // Clearing m_bContinue in answer to WM_CREATE is the refusal: the start then returns 0.
  if (lpExData->m_uMessage == win::WM_CREATE && g_refuseCreation) lpExData->m_bContinue = 0;
}
class CLifeEarly : public qelCObject {
  qelDECLARE_CLASS(CLifeEarly)
};
qelIMPLEMENT_CLASS(CLifeEarly, qelCObject, &EarlyProc)

// The later one handles one message itself.
static void LateProc(qelCClass::CExData* lpExData) {
  Record("late", lpExData);
  if (g_swallowedMessage && lpExData->m_uMessage == g_swallowedMessage) {
    // Both fields are needed: m_lResult reaches the caller of qelWindowProc, and m_bContinue at 0
    // keeps the message from the classes initialised earlier.
    lpExData->m_lResult = 42;
    lpExData->m_bContinue = 0;
  }
}
class CLifeLate : public qelCObject {
  qelDECLARE_CLASS(CLifeLate)
};
qelIMPLEMENT_CLASS(CLifeLate, qelCObject, &LateProc)

namespace {

// Defined only to be listed: a test looks in the log for its name, its value 3 and this file's
// name.
qelCODEPARAMETER(g_lifeSpeed, "Life", "Speed", "3", 0.0, qelCCodeParameter::CP_OVERRIDE);

// The engine has classes of its own, which also appear on the chain and in the log; the helpers
// pick out these four.
const qelCClass* const kTestClasses[] = {qelRUNTIME_CLASS(CLifePlain), qelRUNTIME_CLASS(qelCLifeNamed),
                                         qelRUNTIME_CLASS(CLifeEarly), qelRUNTIME_CLASS(CLifeLate)};

bool IsTestClass(const qelCClass* lpClass) {
  for (const qelCClass* c : kTestClasses)
    if (c == lpClass) return true;
  return false;
}

// The test classes on the quit chain, head first.
Names QuitChain() {
  Names names;
  // The chain starts at the class initialised last, so the names come out in the order in which
  // the classes will stop.
  for (qelCClass* c = qelCManager::m_lpLastInitializedClass; c; c = c->m_lpNextToQuit)
    if (IsTestClass(c)) names.push_back(c->GetName());
  return names;
}

// The test classes named in log lines that end in the suffix, in log order.
Names ClassesLogged(const std::string& text, const std::string& suffix) {
  Names names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // The lengths are compared first, because the unsigned subtraction would wrap round for a line
    // shorter than the suffix.
    if (line.size() < suffix.size() || line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    for (const qelCClass* c : kTestClasses) {
      // With " class " in front, the name has to match from its first letter, so a longer name
      // with the same ending is not taken for it.
      std::string marker = std::string(" class ") + c->GetName() + suffix;
      if (line.size() >= marker.size() && line.compare(line.size() - marker.size(), marker.size(), marker) == 0)
        names.push_back(c->GetName());
    }
  }
  return names;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search moves on by one character, so overlapping finds are counted too.
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// The log since the watch began, with every line written so far.
std::string Flushed(const check_log::Watch& log) {
  qelLOG('T', "test reads the log");
  return log.Text();
}

// Each start behaves as under a debugger, so the first one lists the code parameters.
int Start() {
  // Only the answer is saved and put back; g_fDebuggerTested is left at 1.
  const int wasPresent = g_fDebuggerPresent;
  g_fDebuggerTested = 1;
  g_fDebuggerPresent = 1;
  int result = qelNoWindowInitEngine();
  g_fDebuggerPresent = wasPresent;
  return result;
}

// Calls the engine's window procedure directly, with no window. It returns 1 when the message is
// left to the program and 0 when a class has handled it, in which case the result is the class's
// own.
int Send(UINT uMessage, WPARAM wParam = 0, LRESULT* lpResult = nullptr) {
  LRESULT result = 0;
  return qelWindowProc(lpResult ? lpResult : &result, nullptr, uMessage, wParam, 0);
}

class Lifecycle : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on an engine that an earlier test left
    // started.
    ASSERT_FALSE(qelIsEngineInitialized());
    g_calls.clear();
    g_refuseCreation = false;
    g_swallowedMessage = 0;
  }
  void TearDown() override {
    // Some tests stop the engine themselves and others leave it running or break off at a failed
    // ASSERT, so the state is asked first.
    if (qelIsEngineInitialized()) qelNoWindowQuitEngine();
  }
};

}  // namespace

TEST_F(Lifecycle, StartInitialisesInThreePassesAndStopUndoesItNewestFirst) {
  // The watch begins before the start, so its text holds the whole start.
  check_log::Watch log;
  EXPECT_EQ(Start(), 1);
  EXPECT_TRUE(qelIsEngineInitialized());
  EXPECT_EQ(qelGetHwnd(), nullptr);
  qelCObject* root = qelCManager::m_lpNodeTreeTop;
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->GetName(), "qelObjectManager");
  EXPECT_EQ(root->GetParent(), nullptr);
  EXPECT_TRUE(qelCObject::m_rtcqelCObject.m_bInitialized);

  // Registered plain, named, early, late: initialised early, late, named, plain.
  const std::string started = Flushed(log);
  // The first pass takes the classes with a procedure, the second the engine-named ones, the third
  // the rest. Within a pass the order of registration holds, so early comes before late.
  EXPECT_EQ(ClassesLogged(started, " initialized"), (Names{"CLifeEarly", "CLifeLate", "qelCLifeNamed", "CLifePlain"}));
  EXPECT_EQ(QuitChain(), (Names{"CLifePlain", "qelCLifeNamed", "CLifeLate", "CLifeEarly"}));
  // Only classes with a procedure can record the message, so the other two are missing here.
  EXPECT_EQ(g_calls, (Names{"early 1", "late 1"}));
  for (const char* line : {"QEL CREATE BEGIN", "QEL CREATE END",
                           "Application test_engine_library_lifecycle (default), modules loaded:", "libkorvel_O.so"})
    EXPECT_NE(started.find(line), std::string::npos) << line;
  // A text that is not found gives npos, the largest value, which would pass on the right-hand
  // side; the checks above report such a text.
  EXPECT_LT(started.find("QEL CREATE BEGIN"), started.find("class CLifeEarly initialized"));
  EXPECT_LT(started.find("class CLifePlain initialized"), started.find("QEL CREATE END"));

  g_calls.clear();
  // A second watch, so that the lines of the start are not searched again.
  check_log::Watch stop;
  qelNoWindowQuitEngine();
  EXPECT_FALSE(qelIsEngineInitialized());
  // The stop runs against the order of the start, so a class is still there while those
  // initialised after it shut down.
  EXPECT_EQ(g_calls, (Names{"late 2", "early 2"}));
  EXPECT_EQ(ClassesLogged(stop.Text(), " deinitialized"),
            (Names{"CLifePlain", "qelCLifeNamed", "CLifeLate", "CLifeEarly"}));
  EXPECT_EQ(qelCManager::m_lpLastInitializedClass, nullptr);
  // The flags and links must be cleared, since the start at the end of this test builds the same
  // chain again.
  for (const qelCClass* c : kTestClasses) {
    EXPECT_FALSE(c->m_bInitialized) << c->GetName();
    EXPECT_EQ(c->m_lpNextToQuit, nullptr) << c->GetName();
  }
  EXPECT_FALSE(qelCObject::m_rtcqelCObject.m_bInitialized);
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, nullptr);
  EXPECT_EQ(stop.Text().find("undeleted"), std::string::npos) << stop.Text();
  EXPECT_NE(stop.Text().find("QEL DESTROY BEGIN"), std::string::npos);
  EXPECT_NE(stop.Text().find("QEL DESTROY END"), std::string::npos);

  // A stopped engine ignores a second stop, and starts again as before.
  g_calls.clear();
  qelNoWindowQuitEngine();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(QuitChain(), (Names{"CLifePlain", "qelCLifeNamed", "CLifeLate", "CLifeEarly"}));
}

TEST_F(Lifecycle, HeaderAndCodeParametersAreWrittenOnceAtTheFirstStart) {
  // Two full runs: a line written at each start would be counted at least twice.
  for (int i = 0; i < 2; ++i) {
    Start();
    qelNoWindowQuitEngine();
  }
  // Reads the log from its beginning and not from a watch, because the first start may have
  // happened in an earlier test.
  const std::string text = check_log::LogText();
  EXPECT_EQ(Occurrences(text, " is debugging the application\n"), 1u) << text;
  // The text ends at the bracket, before the line number, so the definition can move within the
  // file.
  EXPECT_EQ(Occurrences(text, "override parameter Life\\Speed = 3 defined in lifecycle_test.cpp("), 1u);
  EXPECT_EQ(Occurrences(text, "default parameter Volume\\Path = *.vol;*.exe defined in volume_path_default.cpp("), 1u);
  for (const char* line : {"current path ", "command line \"", "physical memory total ", "virtual memory available ",
                           "Linux version ", ", DirectX not installed\n", "no IE installed", "Pentium ",
                           " MHz, HPC Freq ", " KHz\n"})
    EXPECT_EQ(Occurrences(text, line), 1u) << line;
  // No window system runs in this program: the line says the mode is not known.
  EXPECT_EQ(Occurrences(text, "Display mode unknown (no window system running)\n"), 1u) << text;
  // The header comes before the first start's milestone.
  EXPECT_LT(text.find("Pentium "), text.find("QEL CREATE BEGIN"));
}

TEST_F(Lifecycle, ProcedureRefusingCreationLeavesEveryLaterClassOutOfTheEngine) {
  g_refuseCreation = true;
  check_log::Watch log;
  // The refusal makes the start return 0, yet the engine counts as initialised and has to be
  // stopped like any other.
  EXPECT_EQ(Start(), 0);
  EXPECT_TRUE(qelIsEngineInitialized());
  EXPECT_NE(log.Text().find("QEL CREATE END"), std::string::npos);
  EXPECT_EQ(g_calls, (Names{"early 1"}));
  // The refusing class is not on the chain either, so none of the four will be stopped.
  EXPECT_TRUE(QuitChain().empty());
  for (const qelCClass* c : kTestClasses) EXPECT_FALSE(c->m_bInitialized) << c->GetName();

  // No test class is initialised, so the message goes past them and is left to the program.
  EXPECT_EQ(Send(win::WM_USER), 1);
  qelNoWindowQuitEngine();
  // Still only the creation message: the stop sends nothing to a class that was never initialised.
  EXPECT_EQ(g_calls, (Names{"early 1"}));
}

TEST_F(Lifecycle, MessagesReachTheClassesNewestFirstUntilOneHandlesThem) {
  Start();
  g_calls.clear();
  g_swallowedMessage = win::WM_USER + 1;

  // 7 is a marker: it must still be there after a message that no class handles.
  LRESULT result = 7;
  EXPECT_EQ(Send(win::WM_USER, 0, &result), 1);
  EXPECT_EQ(result, 7);
  EXPECT_EQ(g_calls, (Names{"late 1024", "early 1024"}));

  g_calls.clear();
  // The late class was initialised last and is asked first. It handles 1025 with 42, so the early
  // class does not see it.
  EXPECT_EQ(Send(win::WM_USER + 1, 0, &result), 0);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(g_calls, (Names{"late 1025"}));

  // Keys are the engine's own: no class sees them, and the program handles them.
  g_calls.clear();
  EXPECT_EQ(Send(win::WM_KEYDOWN, 'A'), 1);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(Lifecycle, HiddenKeySequenceOpensTheObjectTree) {
  // Without a display the object tree goes to the log.
  Start();
  struct Case {
    // Traced for 10 10 4A 51 5A: the second 10 is wrong and sets the count to 0, 4A is then no
    // first key, and nothing opens. In the fourth row a fresh 10 after the wrong key begins a full
    // sequence.
    std::vector<WPARAM> keys;
    size_t opened;
  } cases[] = {
      {{0x10, 0x4A, 0x51, 0x5A}, 1},
      {{0x10, 0x10, 0x4A, 0x51, 0x5A}, 0},        // the wrong key is not counted as a first key
      {{0x10, 0x4A, 0x41, 0x51, 0x5A}, 0},        // a wrong key in the middle starts over
      {{0x10, 0x4A, 0x41, 0x10, 0x4A, 0x51, 0x5A}, 1},
      {{0x10, 0x4A, 0x51, 0x5A, 0x10, 0x4A, 0x51, 0x5A}, 2},
  };
  for (const Case& c : cases) {
    Send(win::WM_KEYDOWN, 'A');  // the count starts at 0
    check_log::Watch log;
    // The keys go in one at a time, as the engine keeps its place in the sequence between
    // messages.
    for (WPARAM key : c.keys) Send(win::WM_KEYDOWN, key);
    EXPECT_EQ(Occurrences(Flushed(log), "----- Dumping all objects -----"), c.opened) << c.keys.size();
  }
}

TEST_F(Lifecycle, ActivityFollowsTheActivationMessages) {
  Start();
  struct Step {
    UINT message;
    // For WM_ACTIVATE the low word holds the state and the high word the minimised flag, so
    // 0x10000 is inactive although wParam is not 0.
    WPARAM wParam;
    int active;
  } steps[] = {
      {win::WM_SETFOCUS, 0, 1},
      {win::WM_KILLFOCUS, 0, 0},
      {win::WM_ACTIVATE, win::WA_ACTIVE, 1},
      {win::WM_USER, 0, 1},
      {win::WM_ACTIVATE, win::WA_INACTIVE | 0x10000, 0},  // minimised
      {win::WM_ACTIVATEAPP, 1, 1},
      {win::WM_ACTIVATEAPP, 0, 0},
      {win::WM_USER, 0, 0},
  };
  // Without a window the engine's window (none) is the foreground window (none).
  for (const Step& s : steps) {
    // The steps build on each other: the WM_USER rows must leave the state as the row before them
    // set it.
    Send(s.message, s.wParam);
    EXPECT_EQ(qelIsWindowActive(), s.active) << s.message << " " << s.wParam;
  }
}

TEST_F(Lifecycle, ObjectsLeftAtStopAreReportedAndKeptWithTheRoot) {
  Start();
  qelCObject* root = qelCManager::m_lpNodeTreeTop;
  // Without a parent, application and loose hang directly below the root. part hangs below
  // application, so the report counts 2 and not 3.
  qelCObject* app = qelNEW CLifePlain(nullptr, "application");
  qelNEW qelCObject(app, "part");
  qelNEW qelCObject(nullptr, "loose");
  check_log::Watch log;
  qelNoWindowQuitEngine();
  const std::string text = log.Text();
  EXPECT_NE(text.find("undeleted object loose of class qelCObject\n"), std::string::npos) << text;
  EXPECT_NE(text.find("undeleted object application of class CLifePlain\n"), std::string::npos);
  EXPECT_EQ(text.find("undeleted object part"), std::string::npos);  // only the root's own children
  EXPECT_NE(text.find("2 undeleted objects found in root\n"), std::string::npos);
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, nullptr);

  // The next start makes a root of its own; the old tree is still whole.
  Start();
  // The old root is still allocated, so the new one cannot have the same address.
  EXPECT_NE(qelCManager::m_lpNodeTreeTop, root);
  EXPECT_TRUE(qeliIsValidObjectPointer(root));
  EXPECT_TRUE(qeliIsValidObjectPointer(app));
  EXPECT_EQ(app->GetParent(), root);
  // The stop kept the old tree and the new start did not take it over, so the test has to delete
  // it.
  delete root;
}

TEST_F(Lifecycle, SecondStartIsRefusedAndTheRunningEngineKept) {
  Start();
  qelCObject* root = qelCManager::m_lpNodeTreeTop;
  g_calls.clear();
  check_log::Watch log;
  // The refused start also returns 1; only the failed check shows that it was refused.
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(log.Expressions(), Names{"!qelIsEngineInitialized ()"});
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, root);
  // The refused start may neither replace the root nor hang anything below it.
  EXPECT_EQ(root->GetChild(), nullptr);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(Lifecycle, ClassFailingItsStopIsLoggedAndTheOthersStillStop) {
  static bool s_fail = false;
  // The class is registered here, before the start that takes it in. It is static because it has
  // to outlive the test, and s_fail limits the throwing to this one stop.
  static qelCClass faulty("CLifeFaulty", sizeof(qelCObject), qelRUNTIME_CLASS(qelCObject),
                          [](qelCClass::CExData* lpExData) {
                            if (lpExData->m_uMessage == win::WM_DESTROY && s_fail) throw 1;
                          },
                          qelBUILD_KIND);
  Start();
  check_log::Watch log;
  s_fail = true;
  // The exception must not leave this call; the engine logs it and goes on with the next class.
  qelNoWindowQuitEngine();
  s_fail = false;
  const std::string text = log.Text();
  EXPECT_NE(text.find("deinitialization of class CLifeFaulty failed\n"), std::string::npos) << text;
  EXPECT_EQ(ClassesLogged(text, " deinitialized"), (Names{"CLifePlain", "qelCLifeNamed", "CLifeLate", "CLifeEarly"}));
  // g_calls was not cleared after the start, so it holds both creation messages and then both
  // stops.
  EXPECT_EQ(g_calls, (Names{"early 1", "late 1", "late 2", "early 2"}));
  // A class whose stop failed is still marked as stopped and taken off the chain.
  EXPECT_FALSE(faulty.m_bInitialized);
  EXPECT_EQ(qelCManager::m_lpLastInitializedClass, nullptr);
}

TEST(WindowQueries, GetHwndTellsWindowsFromOtherValues) {
  EXPECT_EQ(qelGetHwnd(nullptr), nullptr);
  // The value is not the address of a window; it must give null without being followed.
  EXPECT_EQ(qelGetHwnd(reinterpret_cast<HWND>(0x1234)), nullptr);
}

TEST(LifecycleWindow, EngineLivesFromTheWindowsCreationToItsDestruction) {
  testing_support::TempDir dir;
  // SDL's dummy drivers let the program open a window without a display. Its log, registry and
  // volume search stay in the temporary folder.
  auto run = testing_support::RunProgram("lifecycle_window", {},
                                         {{"SDL_VIDEODRIVER", "dummy"},
                                          {"SDL_AUDIODRIVER", "dummy"},
                                          {"ZEMBRA_TEMP", dir.Path()},
                                          {"ZEMBRA_REGISTRY", dir.File("registry")},
                                          {"XDG_CONFIG_HOME", dir.File("config")},
                                          {"ZEMBRA_MSGBOX", "ignore,ok"},
                                          {"Volume\\Path", dir.File("*.vol")}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The output is compared as a whole, so the order of the lines is checked along with the values.
  EXPECT_EQ(run.output,
            "create: engine 1, its window 1\n"
            "class saw create 1\n"
            "window is a window 1\n"
            "shown: active 1\n"
            "minimised: active 0\n"
            "restored: active 1\n"
            "user+1: result 42, class 1, program 0\n"
            "user+2: class 1, program 1\n"
            "key: class 0, program 1\n"
            "destroy: engine 0, its window null 1\n"
            "class saw destroy 1\n"
            "stopped: engine 0, window null 1\n");

  const std::string log = testing_support::ReadFile(dir.File("lifecycle_window.log"));
  for (const char* line : {" is using the application\n", "Display mode ", "class CWindowWatch initialized\n",
                           "QEL CREATE END\n", "class CWindowWatch deinitialized\n",
                           "undeleted object application of class CApplication\n",
                           "1 undeleted objects found in root\n", "QEL DESTROY END\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  EXPECT_LT(log.find("Display mode "), log.find("QEL CREATE BEGIN"));
}
