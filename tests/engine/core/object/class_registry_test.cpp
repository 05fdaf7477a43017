/*
 * Checks how class records join the manager's singly linked registry and how a class is
 * initialised on its first creation message. Registering appends a record at the tail, while
 * initialising pushes it onto the front of a second list linked through m_lpNextToQuit. Both lists
 * hold the records themselves, so the tests make their records static: they must outlive the test
 * body. The lists are shared by all tests in the process, so expectations compare neighbours and
 * saved heads and not whole lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "../unattended_boxes.h"
#include "korvel_Object.h"

using Checks = std::vector<std::string>;

namespace {
// Walks from the head until a null link, so it ends only while the list stays open at its tail.
bool IsRegistered(const qelCClass* lpClass) {
  for (qelCClass* c = qelCManager::m_lpFirstRegisteredClass; c; c = c->m_lpNextClass)
    if (c == lpClass) return true;
  return false;
}
}  // namespace

TEST(ClassRegistry, RootClassIsRegisteredWhenTheLibraryLoads) {
  const qelCClass& root = qelCObject::m_rtcqelCObject;
  EXPECT_STREQ(root.GetName(), "qelCObject");
  EXPECT_EQ(root.GetObjectSize(), sizeof(qelCObject));
  EXPECT_EQ(root.GetBaseClass(), nullptr);
  EXPECT_EQ(root.m_lpWinProc, nullptr);
  EXPECT_EQ(root.GetBuildKind(), 'O');
  EXPECT_TRUE(IsRegistered(&root));
}

TEST(ClassRegistry, DuplicateNamesWarnOncePerEarlierNamesakeAndAllStay) {
  unattended::Boxes boxes = unattended::Capture([] {
    // The records are built inside the captured call because the warnings come from their
    // constructors.
    static qelCClass first("CTwin", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
    static qelCClass second("CTwin", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
    static qelCClass third("CTwin", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
    // Shares its first five letters with the twins but adds no warning, so whole names have to be
    // compared.
    static qelCClass other("CTwinless", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
    EXPECT_EQ(first.m_lpNextClass, &second);
    EXPECT_EQ(second.m_lpNextClass, &third);
    EXPECT_EQ(third.m_lpNextClass, &other);
    EXPECT_EQ(qelCManager::m_lpLastRegisteredClass, &other);
    EXPECT_TRUE(IsRegistered(&first));
  });
  // The first twin has no earlier namesake, the second has one and the third has two: 0 + 1 + 2 =
  // 3 warnings.
  EXPECT_EQ(boxes.warnings, Checks(3, "Class CTwin is declared more than once"));
  EXPECT_TRUE(boxes.checks.empty());
}

TEST(ClassRegistry, RegisteringTheSameRecordAgainIsRefused) {
  static qelCClass once("COnce", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
  // The record is the tail at this moment, so appending it again would link it to itself.
  EXPECT_EQ(unattended::FailedChecks([] { qelCManager::RegisterClassA(&once, 'O'); }),
            Checks{"lpClass is not registered yet"});
  EXPECT_EQ(once.m_lpNextClass, nullptr);  // the list did not close into a ring
}

TEST(ClassRegistry, ClassOfAnotherBuildKindShowsTheVersionMismatchBox) {
  testing_support::TempDir dir;
  // Registration runs in static constructors, before main, so a separate program is needed to see
  // the boxes shown while loading.
  auto run = testing_support::RunProgram(
      "object_kind_mismatch", {},
      {{"ZEMBRA_MSGBOX", "ok"}, {"ZEMBRA_TEMP", dir.Path()}, {"ZEMBRA_REGISTRY", dir.File("registry")}});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A record of kind 'R' gets the box although both version lines read Release; qelCObject itself
  // has kind 'O'.
  const std::string release =
      "[message box] Warning\nVersion mismatch\n\nClass name:\tCReleaseBuilt\nClass version:\tRelease\n"
      "Engine version:\tRelease\n";
  const std::string debug =
      "[message box] Warning\nVersion mismatch\n\nClass name:\tCDebugBuilt\nClass version:\tDebug\n"
      "Engine version:\tRelease\n";
  EXPECT_NE(run.output.find(release), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(debug), std::string::npos) << run.output;
  // Registration went on: both records are listed, with their kinds.
  EXPECT_NE(run.output.find("registered qelCObject O\n"), std::string::npos);
  // Static objects of one source file are constructed in the order of their definitions, so these
  // two lines must be adjacent.
  EXPECT_NE(run.output.find("registered CReleaseBuilt R\nregistered CDebugBuilt D\n"), std::string::npos);
  std::string log = testing_support::ReadFile(dir.File("object_kind_mismatch.log"));
  EXPECT_NE(log.find("Class name:\tCReleaseBuilt"), std::string::npos) << log;
}

namespace {
int g_nProcCalls = 0;
void CountingProc(qelCClass::CExData*) { ++g_nProcCalls; }
void RefusingProc(qelCClass::CExData* lpExData) { lpExData->m_bContinue = 0; }

// Reaches the protected start-up helper as a class window procedure would.
class CStarter : public qelCObject {
 public:
  static void Init(qelCClass* lpClass, qelCClass::CExData* lpExData) { InitClassAfter(lpClass, lpExData); }
};
}  // namespace

TEST(ClassRegistry, InitClassAfterInitialisesAClassOnceOnTheCreationMessage) {
  static qelCClass plain("CInitPlain", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
  static qelCClass counted("CInitCounted", 8, &qelCObject::m_rtcqelCObject, CountingProc, 'O');
  static qelCClass refusing("CInitRefusing", 8, &qelCObject::m_rtcqelCObject, RefusingProc, 'O');
  // One message record serves several calls. The refusing class must come last, because it leaves
  // m_bContinue at 0.
  qelCClass::CExData create{nullptr, 0x0001, 0, 0, 0, 1};

  // Other classes may have been initialised already, so the old head is kept for comparison and
  // not assumed to be null.
  qelCClass* lpOldHead = qelCManager::m_lpLastInitializedClass;
  CStarter::Init(&plain, &create);
  EXPECT_EQ(plain.m_bInitialized, 1);
  EXPECT_EQ(qelCManager::m_lpLastInitializedClass, &plain);
  EXPECT_EQ(plain.m_lpNextToQuit, lpOldHead);
  EXPECT_NE(unattended::LogText().find("class CInitPlain initialized"), std::string::npos);

  CStarter::Init(&counted, &create);
  // A second push would make the record its own successor in the quit list.
  CStarter::Init(&counted, &create);  // already initialised: nothing happens
  EXPECT_EQ(g_nProcCalls, 1);
  EXPECT_EQ(qelCManager::m_lpLastInitializedClass, &counted);
  EXPECT_EQ(counted.m_lpNextToQuit, &plain);

  // A refused class is neither marked nor linked, so the head remains the counted class.
  CStarter::Init(&refusing, &create);
  EXPECT_EQ(create.m_bContinue, 0);
  EXPECT_EQ(refusing.m_bInitialized, 0);
  EXPECT_EQ(qelCManager::m_lpLastInitializedClass, &counted);

  static qelCClass late("CInitLate", 8, &qelCObject::m_rtcqelCObject, nullptr, 'O');
  qelCClass::CExData destroy{nullptr, 0x0002, 0, 0, 0, 1};
  EXPECT_EQ(unattended::FailedChecks([&] { CStarter::Init(&late, &destroy); }),
            Checks{"lpExData->m_uMessage == 0x0001"});
}
