/*
 * Tests the object tree: linking, deletion, validity checks, names, flags, run-time kinds and the
 * tree listing. The fixture starts the engine, which creates the root object, and each test hangs
 * its own objects below that root. A new or moved child goes to the front of its parent's list, so
 * expected orders are newest first. Misuse is observed through FailedChecks, which yields the
 * texts of the checks that failed while its callback ran. Probe objects log their destruction in a
 * shared vector that the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../unattended_boxes.h"
#include "korvel_Engine.h"
#include "korvel_ObjectTree.h"

using Checks = std::vector<std::string>;
using unattended::FailedChecks;

namespace {

// Holds copies of the names, because the originals are gone by the time a test looks at them.
struct Destroyed {
  std::string name;
  bool parentValid;
  std::string parentName;
};
std::vector<Destroyed> g_destroyed;

// Records, while it is destroyed, whether its parent is still whole.
class CProbe : public qelCObject {
  qelDECLARE_CLASS(CProbe)
  CProbe(qelCObject* lpParent, LPCSTR lpszName) : qelCObject(lpParent, lpszName) {}
  // Lets a test keep the handle and query it after the object has died.
  qelHANDLE Handle() const { return m_hOValidation; }
  // Runs before the base destructor, so the object's own name and parent link can still be read
  // here.
  ~CProbe() override {
    qelCObject* p = GetParent();
    // The parent is tested first and its name read only if it is valid, so a dead parent is
    // recorded and not dereferenced.
    bool valid = p && qeliIsValidObjectPointer(p);
    g_destroyed.push_back({GetName() ? GetName() : "", valid, valid && p->GetName() ? p->GetName() : ""});
  }
};
qelIMPLEMENT_CLASS(CProbe, qelCObject, nullptr)

class CProbeChild : public CProbe {
  qelDECLARE_CLASS(CProbeChild)
  using CProbe::CProbe;
};
qelIMPLEMENT_CLASS(CProbeChild, CProbe, nullptr)

std::vector<std::string> Names(qelCObject* lpParent) {
  // The callback is a plain function pointer and its lambda can capture nothing, so it reaches the
  // vector through this static pointer. The pointer is set afresh on each call, since the vector
  // it refers to is local.
  static std::vector<std::string>* s_names;
  std::vector<std::string> names;
  s_names = &names;
  // Each return value of the callback is passed to the next call as v, so starting from 0 the
  // final result is the number of children.
  LPARAM n = lpParent->EnumChilds(
      [](qelCObject* o, LPARAM v) -> LPARAM {
        s_names->push_back(o->GetName());
        return v + 1;
      },
      0);
  EXPECT_EQ(static_cast<size_t>(n), names.size());
  return names;
}

class ObjectTree : public testing::Test {
 protected:
  // The root exists only after the engine has started, so it is read from the manager afterwards.
  void SetUp() override {
    qelNoWindowInitEngine();
    m_lpRoot = qelCManager::m_lpNodeTreeTop;
    g_destroyed.clear();
  }
  // Deleting a child unlinks it and takes its subtree along, so GetChild moves on to the next one
  // and the loop ends at null. The engine must still be running at that point.
  void TearDown() override {
    // What a test left behind goes first, so that the stop finds an empty root.
    while (qelCObject* lpChild = m_lpRoot->GetChild()) delete lpChild;
    qelNoWindowQuitEngine();
  }
  qelCObject* m_lpRoot = nullptr;
};

}  // namespace

TEST_F(ObjectTree, FirstObjectIsTheRootAndChildrenComeOutNewestFirst) {
  ASSERT_NE(m_lpRoot, nullptr);
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, m_lpRoot);
  EXPECT_STREQ(m_lpRoot->GetName(), "qelObjectManager");
  EXPECT_EQ(m_lpRoot->GetParent(), nullptr);

  qelCObject* a = qelNEW qelCObject(nullptr, "a");
  qelCObject* b = qelNEW qelCObject();
  qelCObject* c = qelNEW qelCObject(a, "c");
  qelNEW qelCObject(a, "d");
  EXPECT_EQ(a->GetParent(), m_lpRoot);
  // An object created without arguments gets a default name and, like one with a null parent, goes
  // below the root.
  EXPECT_STREQ(b->GetName(), "UnnamedObject");
  EXPECT_EQ(Names(m_lpRoot), (std::vector<std::string>{"UnnamedObject", "a"}));
  EXPECT_EQ(Names(a), (std::vector<std::string>{"d", "c"}));
  // c is the older child of a, so d stands before it and nothing follows it.
  EXPECT_EQ(c->GetPrevious()->GetNext(), c);
  EXPECT_EQ(c->GetNext(), nullptr);

  // Two calls turn 5 into 51 and then 511. They match the two direct children of the root; c and
  // d, one level deeper, are not visited.
  LPARAM n = qelForAllObjects([](qelCObject*, LPARAM v) -> LPARAM { return v * 10 + 1; }, 5);
  EXPECT_EQ(n, 511);
}

TEST_F(ObjectTree, EnumerationSurvivesTheCallbackDeletingTheChildItIsGiven) {
  qelCObject* a = qelNEW qelCObject(nullptr, "a");
  for (const char* name : {"1", "2", "3"}) qelNEW qelCObject(a, name);
  // The next sibling has to be fetched before the callback runs, since the given child may no
  // longer exist afterwards. A count of 3 shows that no child was skipped.
  LPARAM n = a->EnumChilds(
      [](qelCObject* o, LPARAM v) -> LPARAM {
        delete o;
        return v + 1;
      },
      0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(a->GetChild(), nullptr);
}

TEST_F(ObjectTree, DeletingAnObjectDeletesItsSubtreeBeforeItsOwnNameAndHandleGo) {
  CProbe* p = qelNEW CProbe(nullptr, "p");
  // SetName replaces the given literal with an owned copy, so the parent name seen later by B also
  // shows that this copy is freed after the children.
  p->SetName("P");
  CProbe* a = qelNEW CProbe(p, "A");
  qelNEW CProbe(a, "A1");
  qelNEW CProbe(p, "B");
  qelCObject* sibling = qelNEW CProbe(nullptr, "sibling");

  delete p;
  ASSERT_EQ(g_destroyed.size(), 4u);
  std::vector<std::string> order;
  for (const Destroyed& d : g_destroyed) order.push_back(d.name);
  // P logs itself first, then its base destructor deletes the children from the front: B, the
  // newest, then A, which in turn logs itself before deleting A1.
  EXPECT_EQ(order, (std::vector<std::string>{"P", "B", "A", "A1"}));
  // For P the parent is the root; for the others it is an object whose own deletion is under way
  // but whose handle still has to be valid.
  for (const Destroyed& d : g_destroyed) EXPECT_TRUE(d.parentValid) << d.name;
  EXPECT_EQ(g_destroyed[1].parentName, "P");
  EXPECT_EQ(g_destroyed[3].parentName, "A");
  // The root keeps its other child, properly linked.
  EXPECT_EQ(m_lpRoot->GetChild(), sibling);
  EXPECT_EQ(sibling->GetNext(), nullptr);
  EXPECT_EQ(sibling->GetPrevious(), nullptr);
}

TEST_F(ObjectTree, ValidityTestTellsLiveObjectsFromAnythingElse) {
  qelCObject* live = qelNEW qelCObject(nullptr, "live");
  CProbe* gone = qelNEW CProbe(nullptr, "gone");
  // Must be read while the object lives, because the member cannot be reached after the delete.
  qelHANDLE hGone = gone->Handle();
  EXPECT_TRUE(qelHndIsValid(hGone));
  EXPECT_EQ(qeliIsValidObjectPointer(gone), 1);
  delete gone;
  EXPECT_EQ(qelHndIsValid(hGone), 0u);

  alignas(qelCObject) unsigned char zeros[sizeof(qelCObject)] = {};
  alignas(qelCObject) unsigned char copy[sizeof(qelCObject)];
  std::memcpy(copy, static_cast<void*>(live), sizeof copy);  // a live handle at the wrong address
  struct Case {
    const void* pointer;
    int valid;
    const char* what;
  };
  for (const Case& c : {Case{live, 1, "live"}, Case{m_lpRoot, 1, "root"}, Case{gone, 0, "deleted"},
                        Case{nullptr, 0, "null"}, Case{reinterpret_cast<void*>(16), 0, "unmapped"},
                        Case{zeros, 0, "zeros"}, Case{copy, 0, "copy"}}) {
    // The validity test has to answer 0 quietly: it may neither fault on unreadable memory nor
    // report a failed check, hence the empty list for every case.
    EXPECT_EQ(FailedChecks([&] {
                EXPECT_EQ(qeliIsValidObjectPointer(static_cast<const qelCObject*>(c.pointer)), c.valid) << c.what;
              }),
              Checks{})
        << c.what;
  }
}

TEST_F(ObjectTree, InsertChildMovesASubtreeToTheFront) {
  qelCObject* a = qelNEW qelCObject(nullptr, "a");
  qelCObject* b = qelNEW qelCObject(nullptr, "b");
  qelNEW qelCObject(a, "a1");
  qelCObject* a2 = qelNEW qelCObject(a, "a2");
  qelNEW qelCObject(a, "a3");
  qelNEW qelCObject(a2, "a2x");
  qelNEW qelCObject(b, "b1");

  // a's children are a3, a2, a1. Taking out a2 must join a3 to a1, and a2x travels along since
  // only the top of the subtree is relinked.
  EXPECT_EQ(b->InsertChild(a2), 1);  // from the middle of a's children
  EXPECT_EQ(Names(a), (std::vector<std::string>{"a3", "a1"}));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"a2", "b1"}));
  EXPECT_EQ(a2->GetParent(), b);
  EXPECT_EQ(Names(a2), (std::vector<std::string>{"a2x"}));

  qelCObject* a3 = a->GetChild();
  // Here a's own child pointer has to advance to a1, whose backward link must become null.
  EXPECT_EQ(b->InsertChild(a3), 1);  // the first child
  EXPECT_EQ(Names(a), (std::vector<std::string>{"a1"}));
  EXPECT_EQ(a->GetChild()->GetPrevious(), nullptr);
}

TEST_F(ObjectTree, InsertChildRefusesDeadObjectsAndRings) {
  qelCObject* a = qelNEW qelCObject(nullptr, "a");
  qelCObject* a1 = qelNEW qelCObject(a, "a1");
  qelCObject* gone = qelNEW qelCObject(nullptr, "gone");
  delete gone;

  struct Case {
    qelCObject* parent;
    qelCObject* child;
    const char* expression;
  };
  // Putting a below itself, or below its child a1, would cut the branch off from the root and
  // close it into a ring. The root is above every object in the tree, so it can never be inserted.
  // Dead and null children fail an earlier, plainer check.
  for (const Case& c : {Case{a, a, "lpChild is not this object or above it"},
                        Case{a1, a, "lpChild is not this object or above it"},
                        Case{a1, m_lpRoot, "lpChild is not this object or above it"}, Case{a, gone, "lpChild"},
                        Case{a, nullptr, "lpChild"}}) {
    // Starts at a value the method does not return here, so the 0 below is known to come from the
    // call.
    int result = -1;
    EXPECT_EQ(FailedChecks([&] { result = c.parent->InsertChild(c.child); }), Checks{c.expression});
    EXPECT_EQ(result, 0);
  }
  // A refused insertion must leave the existing links untouched.
  EXPECT_EQ(a->GetParent(), m_lpRoot);
  EXPECT_EQ(a1->GetParent(), a);
  EXPECT_EQ(Names(a), (std::vector<std::string>{"a1"}));
}

TEST_F(ObjectTree, NewObjectUnderADeadParentGoesToTheRoot) {
  qelCObject* gone = qelNEW qelCObject(nullptr, "gone");
  delete gone;
  // The new object may even get the dead parent's address.
  qelCObject* orphan = nullptr;
  // The dead parent is reported, then the object is linked as if no parent had been given.
  EXPECT_EQ(FailedChecks([&] { orphan = qelNEW qelCObject(gone, "orphan"); }), Checks{"lpObject->m_lpOParent"});
  EXPECT_EQ(orphan->GetParent(), m_lpRoot);
  EXPECT_EQ(m_lpRoot->GetChild(), orphan);
}

// Uses no fixture because the engine must not be running. Without an engine root, the first object
// created becomes the top of the tree itself.
TEST(ObjectOutsideTheEngine, IsReportedAndDeletedRootIsForgotten) {
  ASSERT_FALSE(qelIsEngineInitialized());
  qelCObject* lonely = nullptr;
  Checks checks = FailedChecks([&] { lonely = qelNEW qelCObject(nullptr, "lonely"); });
  EXPECT_EQ(checks, Checks{"qelIsEngineInitialized ()"});
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, lonely);
  FailedChecks([&] { delete lonely; });
  // A top pointer left behind would refer to freed memory, and the next object created would look
  // for its root there.
  EXPECT_EQ(qelCManager::m_lpNodeTreeTop, nullptr);
}

TEST_F(ObjectTree, NamesGivenAtCreationAreKeptAndSetNameOwnsItsCopies) {
  static const char kGiven[] = "given";
  qelCObject* o = qelNEW qelCObject(nullptr, kGiven);
  // Compares pointers and not text: a name given to the constructor is stored as it is, so the
  // caller must keep it alive.
  EXPECT_EQ(o->GetName(), kGiven);
  // The flag marks a name that the object owns and has to free. It stays clear for a given name
  // and is set once SetName has made a copy.
  EXPECT_TRUE(o->IsFlagClear(qelCObject::OF_DYNAMICNAME));

  LPCSTR first = nullptr;
  EXPECT_TRUE(FailedChecks([&] { first = o->SetName("first"); }).empty());  // the given name is not freed
  EXPECT_NE(first, nullptr);
  EXPECT_STREQ(o->GetName(), "first");
  EXPECT_TRUE(o->IsFlag(qelCObject::OF_DYNAMICNAME));
  EXPECT_STREQ(kGiven, "given");

  // Its own name again: copied before the old copy is freed.
  LPCSTR second = o->SetName(o->GetName());
  EXPECT_STREQ(second, "first");
  EXPECT_TRUE(FailedChecks([&] { o->SetName("third"); }).empty());
  EXPECT_STREQ(o->GetName(), "third");

  // A null name is reported but still applied, which leaves the object nameless; its destructor
  // then reports the missing name as well.
  EXPECT_EQ(FailedChecks([&] { o->SetName(nullptr); }), Checks{"lpszName"});
  EXPECT_EQ(o->GetName(), nullptr);
  EXPECT_EQ(FailedChecks([&] { delete o; }), Checks{"m_lpszOName != 0"});
}

TEST_F(ObjectTree, FlagsChangeOnlyTheBitsAClassMayUse) {
  qelCObject* o = qelNEW qelCObject(nullptr, "flags");
  // 0x13 without 0x02 is 0x11; toggling 0x30 clears 0x10 and sets 0x20, which gives 0x21.
  o->SetFlag(0x13);
  o->ClearFlag(0x02);
  o->ToggleFlag(0x30);
  EXPECT_EQ(o->GetFlags(qelCObject::OF_USERMASK), 0x21u);
  struct Case {
    DWORD mask;
    int all, clear, any, anyClear;
  };
  // With 0x21 set, mask 0x03 has one bit set and one clear, so both "any" tests hold and both
  // "all" tests fail. An empty mask satisfies the "all" tests, having no bit to contradict them,
  // and fails the "any" tests.
  for (const Case& c : {Case{0x01, 1, 0, 1, 0}, Case{0x21, 1, 0, 1, 0}, Case{0x03, 0, 0, 1, 1}, Case{0x02, 0, 1, 0, 1},
                        Case{0x00, 1, 1, 0, 0}}) {
    EXPECT_EQ(o->IsFlag(c.mask), c.all) << c.mask;
    EXPECT_EQ(o->IsFlagClear(c.mask), c.clear) << c.mask;
    EXPECT_EQ(o->IsAnyFlag(c.mask), c.any) << c.mask;
    EXPECT_EQ(o->IsAnyFlagClear(c.mask), c.anyClear) << c.mask;
  }

  // A private bit in the mask is reported and left alone; the user bits change.
  EXPECT_EQ(FailedChecks([&] { o->SetFlag(qelCObject::OF_DYNAMICNAME | 0x100); }),
            Checks{"(m_dwOFlags & OF_PRIVATEMASK) == dwOldFlags"});
  EXPECT_TRUE(o->IsFlag(0x100));
  EXPECT_TRUE(o->IsFlagClear(qelCObject::OF_PRIVATEMASK));
  // Reading is guarded as well: a mask that covers private bits is reported.
  EXPECT_EQ(FailedChecks([&] { o->GetFlags(0xFFFFFFFF); }), Checks{"(dwMask & OF_PRIVATEMASK) == 0"});
  // The name was given, not copied: deleting must not free it.
  EXPECT_TRUE(FailedChecks([&] { delete o; }).empty());
}

TEST_F(ObjectTree, KindsFollowTheBaseClassRecords) {
  EXPECT_STREQ(CProbeChild::m_rtcCProbeChild.GetName(), "CProbeChild");
  EXPECT_EQ(CProbeChild::m_rtcCProbeChild.GetObjectSize(), sizeof(CProbeChild));
  EXPECT_EQ(CProbeChild::m_rtcCProbeChild.GetBaseClass(), qelRUNTIME_CLASS(CProbe));
  EXPECT_EQ(CProbe::m_rtcCProbe.GetBaseClass(), qelRUNTIME_CLASS(qelCObject));

  qelCObject* child = qelNEW CProbeChild(nullptr, "child");
  qelCObject* probe = qelNEW CProbe(nullptr, "probe");
  EXPECT_EQ(child->GetClass(), qelRUNTIME_CLASS(CProbeChild));
  // The test climbs from the object's own class record through the base records, so it holds for
  // each ancestor, while a base object is not of its derived kind.
  EXPECT_TRUE(child->IsKindOf(qelRUNTIME_CLASS(CProbe)));
  EXPECT_TRUE(qelIS_KIND_OF(qelCObject, child));
  EXPECT_FALSE(qelIS_KIND_OF(CProbeChild, probe));
  EXPECT_FALSE(m_lpRoot->IsKindOf(qelRUNTIME_CLASS(CProbe)));

  CProbe* cast = nullptr;
  EXPECT_TRUE(FailedChecks([&] { cast = qelCAST(CProbe, child); }).empty());
  EXPECT_EQ(cast, child);
  qelCObject* wrong = nullptr;
  EXPECT_EQ(FailedChecks([&] { wrong = qelCObject::CastCheck(qelRUNTIME_CLASS(CProbeChild), probe); }),
            Checks{"bIsKindOf"});
  // A failed cast is only reported; the pointer comes back unchanged, so callers cannot use the
  // result to detect a wrong kind.
  EXPECT_EQ(wrong, probe);

  delete probe;
  int kind = -1;
  // A deleted object is reported and counts as no kind at all, giving 0 without reading its class.
  EXPECT_EQ(FailedChecks([&] { kind = qelIS_KIND_OF(CProbe, probe); }), Checks{"lpObject"});
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(FailedChecks([&] { kind = qelCObject::IsKindOf(nullptr, child); }), Checks{"lpClass"});
  EXPECT_EQ(kind, 0);
}

TEST_F(ObjectTree, DetailsTellWhereTheObjectWasCreated) {
  // Lives on the stack, so the memory tracker has no entry for it. It is destroyed when the test
  // body ends, before TearDown deletes what is left below the root.
  qelCObject stackObject(nullptr, "on the stack");
  std::string text = "x:";
  stackObject.GetDetails(text);
  // The details are appended, so the text already in the string stays in front.
  EXPECT_EQ(text, "x:<invalid object's mem entry>\n");

  // The object must be created on the very next line, since its creation line is compared with
  // this number.
  int line = __LINE__ + 1;
  qelCObject* o = qelNEW qelCObject(nullptr, "heap");
  EXPECT_NE(qelMemIsValid(o, qeldMEMFINDENTRY), nullptr) << "a live object's block is not found";
  text.clear();
  o->GetDetails(text);
  EXPECT_EQ(text, "Object created in object_test.cpp(" + std::to_string(line) + ")\n\n");
}

namespace {
// Writes a line first so that there is a log to read. Every call therefore lengthens the log, and
// an earlier result is a prefix of a later one.
std::string LogText() {
  qelLOG('T', "test reads the log");
  const char* name = qelGetLogName();
  return name && *name ? testing_support::ReadFile(name) : std::string();
}
}  // namespace

TEST_F(ObjectTree, TreeListsEveryObjectBelowTheRootWithItsClassChain) {
  qelCObject* lpA = qelNEW CProbe(nullptr, "probe a");
  qelNEW CProbeChild(lpA, "child c");
  qelNEW qelCObject(lpA, "plain d");
  std::vector<qelSObjectTreeRow> rows;
  ASSERT_EQ(FillObjectTree(&rows, 0), 1);

  using Shape = std::vector<std::pair<int, std::string>>;
  Shape shape;
  for (const qelSObjectTreeRow& row : rows) shape.emplace_back(row.nDepth, row.strName);
  // Rows come depth first, a parent directly before its children and the newest child first. Probe
  // a is the newest child of the root, so its branch leads the list, and other objects may follow
  // it.
  const Shape probe{{0, "probe a"}, {1, "plain d"}, {1, "child c"}};
  ASSERT_GE(shape.size(), probe.size());
  EXPECT_EQ(Shape(shape.begin(), shape.begin() + 3), probe);
  for (const auto& [depth, name] : shape) EXPECT_NE(name, "qelObjectManager") << "the root is not listed";

  const std::string head = "child c (" + std::to_string(sizeof(CProbeChild)) +
                           " bytes, 0 childs)\n: CProbeChild\n: CProbe\n: qelCObject\n\nObject created in ";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // rest, with the place of creation, is left open.
  EXPECT_EQ(rows[2].strDetails.rfind(head, 0), 0u) << rows[2].strDetails;
  EXPECT_EQ(rows[0].strDetails.rfind("probe a (" + std::to_string(sizeof(CProbe)) + " bytes, 2 childs)\n", 0), 0u);

  // The tree is what was there when it was filled: an object made afterwards is in the
  // next filling only.
  qelNEW qelCObject(nullptr, "later");
  const auto named = [](const std::vector<qelSObjectTreeRow>& list, const char* name) {
    return std::count_if(list.begin(), list.end(), [&](const qelSObjectTreeRow& row) { return row.strName == name; });
  };
  EXPECT_EQ(named(rows, "later"), 0);
  std::vector<qelSObjectTreeRow> again;
  ASSERT_EQ(FillObjectTree(&again, 0), 1);
  EXPECT_EQ(named(again, "later"), 1);
  EXPECT_EQ(again.size(), rows.size() + 1);

  const std::string before = LogText();
  ASSERT_EQ(FillObjectTree(nullptr, 1), 1);
  // Cuts off the earlier log text, so that only what the dump added is searched.
  const std::string dump = LogText().substr(before.size());
  EXPECT_NE(dump.find("\n----- Dumping all objects -----\n\n"), std::string::npos) << dump;
  for (const char* name : {"probe a (", "child c (", "plain d (", "later ("})
    EXPECT_NE(dump.find(std::string("\n") + name), std::string::npos) << name << "\n" << dump;
  EXPECT_NE(dump.find("\n  Object created in "), std::string::npos) << "own details are indented";
  // The object named "later" is now included, hence one more than the first filling. The root is
  // not counted, as it is not listed.
  EXPECT_NE(dump.find("----- " + std::to_string(rows.size() + 1) + " objects found -----\n"), std::string::npos)
      << dump;

  // Without a display the dialog's place is taken by the dump.
  const char* display = std::getenv("DISPLAY");
  // What follows holds only without a display, so the test ends here when DISPLAY is set and not
  // empty.
  if (display && *display) return;
  const std::string beforeDialog = LogText();
  EXPECT_EQ(qelDlgObjectTree(), -2);
  EXPECT_NE(LogText().substr(beforeDialog.size()).find("----- Dumping all objects -----"), std::string::npos);
}
