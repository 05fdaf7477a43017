// Loads class records of the optimised, debug and release build kinds against the
// release flavour, lists the registry, then creates, tests and deletes objects of
// those classes.
#include <cstdio>

#include "korvel_Engine.h"

class COptimizeBuilt : public qelCObject {
 public:
  static qelCClass m_rtcCOptimizeBuilt;
  using qelCObject::qelCObject;
  qelCClass* GetClass() const override { return &m_rtcCOptimizeBuilt; }
};
qelCClass COptimizeBuilt::m_rtcCOptimizeBuilt("COptimizeBuilt", sizeof(COptimizeBuilt), qelRUNTIME_CLASS(qelCObject),
                                              nullptr, 'O');

class CDebugBuilt : public qelCObject {
 public:
  static qelCClass m_rtcCDebugBuilt;
  using qelCObject::qelCObject;
  qelCClass* GetClass() const override { return &m_rtcCDebugBuilt; }
};
qelCClass CDebugBuilt::m_rtcCDebugBuilt("CDebugBuilt", sizeof(CDebugBuilt), qelRUNTIME_CLASS(qelCObject), nullptr,
                                        'D');

// Built the ordinary way: the record takes this program's own build kind.
class CReleaseBuilt : public qelCObject {
  qelDECLARE_CLASS(CReleaseBuilt)
  using qelCObject::qelCObject;
};
qelIMPLEMENT_CLASS(CReleaseBuilt, qelCObject, nullptr)

namespace {
LPARAM Count(qelCObject*, LPARAM n) { return n + 1; }
}  // namespace

int main() {
  for (qelCClass* c = qelCManager::m_lpFirstRegisteredClass; c; c = c->m_lpNextClass)
    std::printf("registered %s %c\n", c->GetName(), c->GetBuildKind());
  qelNoWindowInitEngine();
  COptimizeBuilt* a = qelNEW COptimizeBuilt(nullptr, "a");
  CDebugBuilt* b = qelNEW CDebugBuilt(a, "b");
  CReleaseBuilt* c = qelNEW CReleaseBuilt(a, "c");
  std::printf("kinds %d %d %d %d\n", qelIS_KIND_OF(COptimizeBuilt, a), qelIS_KIND_OF(qelCObject, b),
              qelIS_KIND_OF(CReleaseBuilt, c), qelIS_KIND_OF(CDebugBuilt, c));
  std::printf("children %ld\n", static_cast<long>(a->EnumChilds(Count, 0)));
  delete a;
  qelNoWindowQuitEngine();
  return 0;
}
