/*
 * Tests engine objects in the release flavour, once in this process and once through a started
 * program. The first test starts the engine, follows one object from creation to deletion and
 * shuts the engine down again. The second runs release_class_kinds and reads its message boxes,
 * registry listing and results from the captured output.
 */
#include <gtest/gtest.h>

#include <string>

#include "korvel_Engine.h"
#include "release_env.h"
#include "test_support.h"

TEST(ReleaseObjects, ObjectsLiveInFixedTrackedBlocks) {
  ASSERT_EQ(qelNoWindowInitEngine(), 1);
  qelCObject* root = qelCManager::m_lpNodeTreeTop;
  ASSERT_NE(root, nullptr);
  qelCObject* child = qelNEW qelCObject(nullptr, "child");
  const qelCMemEntry* e = qelMemIsValid(child, qelMEMDEFAULT);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_dwSize, sizeof(qelCObject));
  EXPECT_EQ(qelMemFlags(child) & qelMEMTYPE, qelMEMFIXED);
  // Created with a null parent, the object is attached to the top of the node tree.
  EXPECT_EQ(child->GetParent(), root);
  // Release blocks carry no source id: no creation line.
  std::string details;
  child->GetDetails(details);
  EXPECT_EQ(details, "\n");
  delete child;
  // Deleting the child also unlinks it; the root is left with no child.
  EXPECT_EQ(root->GetChild(), nullptr);
  qelNoWindowQuitEngine();
}

TEST(ReleaseObjects, ClassesOfOtherBuildKindsShowTheMismatchBoxAndWork) {
  testing_support::TempDir dir;
  auto run = testing_support::RunProgram("release_class_kinds", {}, release_env::ProgramEnv(dir));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string optimize =
      "[message box] Warning\nVersion mismatch\n\nClass name:\tCOptimizeBuilt\nClass version:\tOptimize\n"
      "Engine version:\tRelease\n";
  const std::string debug =
      "[message box] Warning\nVersion mismatch\n\nClass name:\tCDebugBuilt\nClass version:\tDebug\n"
      "Engine version:\tRelease\n";
  EXPECT_NE(run.output.find(optimize), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(debug), std::string::npos) << run.output;
  // The engine's own records and the program's ordinary ones are built 'R': no box for them.
  size_t boxes = 0;
  // Counts the occurrences, so a third box for some other class fails the test even though both
  // expected texts were found.
  for (size_t pos = run.output.find("Version mismatch"); pos != std::string::npos;
       pos = run.output.find("Version mismatch", pos + 1))
    ++boxes;
  EXPECT_EQ(boxes, 2u);
  EXPECT_NE(run.output.find("registered qelCObject R\n"), std::string::npos);
  // One search for all three lines proves that they are adjacent and in this order.
  EXPECT_NE(run.output.find("registered COptimizeBuilt O\nregistered CDebugBuilt D\nregistered CReleaseBuilt R\n"),
            std::string::npos);
  // The final 0 is the CReleaseBuilt object tested against CDebugBuilt; the 2 counts the objects
  // created under the first one.
  EXPECT_NE(run.output.find("kinds 1 1 1 0\nchildren 2\n"), std::string::npos) << run.output;
}
