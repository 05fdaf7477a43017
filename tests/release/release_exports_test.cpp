/*
 * Checks the dynamic symbol tables of the release and diagnostic engine libraries against four
 * lists of names. Exports runs nm on a library and turns its output into a set of demangled names,
 * and Exported looks one listed name up in that set. The test reads both libraries once, then
 * walks the lists: the first two demand presence in one library and absence from the other, the
 * third presence in both, the last absence from both. A function that changes sides therefore has
 * to move to another list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "release_env.h"
#include "test_support.h"

namespace {

// The demangled names of what the library exports.
std::set<std::string> Exports(const std::string& library) {
  // -D reads the dynamic table, the one other modules link against; --defined-only drops the
  // symbols the library merely imports; -C demangles, so the lists can hold C++ names.
  auto run = testing_support::RunProgram("/usr/bin/nm", {"-D", "--defined-only", "-C", testing_support::BinPath(library)},
                                         {});
  // A failed run does not stop here; it is reported, and the caller's check for an empty set ends
  // the test if nothing was read.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::set<std::string> names;
  size_t start = 0;
  while (start < run.output.size()) {
    size_t end = run.output.find('\n', start);
    // A last line without a line feed ends at the end of the text; start then passes the size and
    // the loop stops.
    if (end == std::string::npos) end = run.output.size();
    const std::string line = run.output.substr(start, end - start);
    // "<address> <type> <name>"; the name may hold spaces.
    size_t first = line.find(' ');
    // In "0010 T qelMemFree" the spaces are at 4 and 6, so the name is taken from 7. A line with
    // fewer than two spaces is skipped.
    size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second != std::string::npos) names.insert(line.substr(second + 1));
    start = end + 1;
  }
  return names;
}

// A name stands for a variable or function of that exact name, a class member when
// it ends in "::", or one exact signature.
bool Exported(const std::set<std::string>& exports, const std::string& name) {
  for (const std::string& e : exports) {
    // Adding "(" keeps longer names out: "qelMemFree" matches "qelMemFree(void*)" but would not
    // match "qelMemFreeAll(void*)". An entry with its own parameter list matches by equality,
    // which tells overloads apart.
    if (e == name || e.rfind(name + "(", 0) == 0) return true;
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "::") == 0 && e.rfind(name, 0) == 0) return true;
  }
  return false;
}

// operator new and delete are listed with their parameters because both libraries export some form
// of them, and the bare name would match either.
const char* const kDiagnosticOnly[] = {
    "qelCDiag::",
    "qelsidqelMem::",
    "qelCObject::operator new(unsigned long, char const*, int)",
    "qelCObject::operator delete(void*, char const*, int)",
    "qelCException::AppendMessage",
    "qelCException::VAppendMessage",
    "qeldMemWalk",
    "qeliDumpCallStack",
    "qeliIsValidObjectPointer",
    "qelFailAlways",
    "qelMaxErrors",
    "qelMaxWarnings",
    "qelMsgAssertionFailed",
    "qelMsgDataGuardCorrupted",
    "qelMsgEngineNotInitialized",
    "qelMsgIllegalOperation",
    "qelMsgImproperObjectKind",
    "qelMsgInvalidHandle",
    "qelMsgInvalidObjectPointer",
    "qelMsgInvalidParameter",
    "qelMsgInvalidReadPointer",
    "qelMsgInvalidString",
    "qelMsgInvalidStringPointer",
    "qelMsgInvalidWritePointer",
    "qelMsgLockedData",
    "qelMsgNoApplicationName",
    "qelMsgNotImplemented",
    "qelMsgNotInitialized",
    "qelMsgOutOfRange",
    "qelMsgUnexpectedValue",
};

const char* const kReleaseOnly[] = {
    "qeliReleaseWriteToLog",
    "qelsidqelMemAlloc",
    "qelsidqelMemReAlloc",
    "qelCObject::operator new(unsigned long)",
};

// What both flavours export for the release game.
const char* const kBoth[] = {
    "qelCObject::operator delete(void*)",
    "qelCObject::InsertChild",
    "qelCObject::GetDetails",
    "qelCObject::m_rtcqelCObject",
    "qelMemFree",
    "qelMemResize",
    "qelGetLogName",
    "qelIsDebuggerPresent",
    "qelWindowProc",
    "qelNoWindowInitEngine",
    "qelNoWindowQuitEngine",
    "qelIsWindowActive",
    "qelGetHwnd()",
    "qelGetHwnd(HWND__*)",
    "qelCManager::WindowProc",
};

// The library's own workings: hidden in both flavours.
const char* const kNeither[] = {
    "qeliMemInit", "qeliMemFini", "qeliDiagWriteSummary", "qeliInstallCrashHandler", "qeliRemoveCrashHandler",
    "qeliDetachFromMedium", "qeli::", "qelmem::", "qeli_life::", "g_diag", "WriteToLogFile",
};

}  // namespace

TEST(ReleaseExports, EachFlavourExportsItsOwnFace) {
  const std::set<std::string> release = Exports("libkorvel_R.so");
  const std::set<std::string> diagnostic = Exports("libkorvel_O.so");
  // An empty set would satisfy each absence check below without proving anything, so both sets
  // must hold names first.
  ASSERT_FALSE(release.empty());
  ASSERT_FALSE(diagnostic.empty());
  for (const char* name : kDiagnosticOnly) {
    EXPECT_FALSE(Exported(release, name)) << name;
    EXPECT_TRUE(Exported(diagnostic, name)) << name;
  }
  for (const char* name : kReleaseOnly) {
    EXPECT_TRUE(Exported(release, name)) << name;
    EXPECT_FALSE(Exported(diagnostic, name)) << name;
  }
  for (const char* name : kBoth) {
    EXPECT_TRUE(Exported(release, name)) << name;
    EXPECT_TRUE(Exported(diagnostic, name)) << name;
  }
  for (const char* name : kNeither) {
    EXPECT_FALSE(Exported(release, name)) << name;
    EXPECT_FALSE(Exported(diagnostic, name)) << name;
  }
}
