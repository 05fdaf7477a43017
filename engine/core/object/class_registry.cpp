// Class records and their registration when libraries and programs load.
#include <cstdio>
#include <cstring>

#include "korvel_Object.h"
#include "object_check.h"
#include "platform/msgbox.h"

// Constant-initialised, so records of any module may register during its load.
int qelCManager::m_bEngineReady = 0;
qelCClass* qelCManager::m_lpFirstRegisteredClass = nullptr;
qelCClass* qelCManager::m_lpLastRegisteredClass = nullptr;
qelCClass* qelCManager::m_lpLastInitializedClass = nullptr;
qelCObject* qelCManager::m_lpNodeTreeTop = nullptr;

namespace {
// The letter this flavour of the library is built with, and so expects of every
// class record: 'O' for the diagnostic flavour, 'R' for the release flavour.
constexpr char kEngineBuildKind = qelBUILD_KIND;

LPCSTR NameText(LPCSTR lpszName) { return lpszName ? lpszName : ""; }

// The mismatch box's name of a class's build kind.
LPCSTR KindName(char cBuildKind) {
  if (cBuildKind == 'O') return "Optimize";
  if (cBuildKind == 'D') return "Debug";
  return "Release";
}

void Warn(LPCSTR lpszText) { qelMessageBox(lpszText, "Warning", win::MB_OK | win::MB_ICONEXCLAMATION); }
}  // namespace

qelCClass::qelCClass(LPCSTR lpszName, DWORD dwObjectSize, qelCClass* lpBaseClass, WINPROC lpWinProc,
                     char cBuildKind)
    : m_lpszName(lpszName),
      m_dwObjectSize(dwObjectSize),
      m_lpBaseClass(lpBaseClass),
      m_lpNextClass(nullptr),
      m_lpNextToQuit(nullptr),
      m_bInitialized(0),
      m_lpWinProc(lpWinProc),
      m_cBuildKind(cBuildKind) {
  qelCManager::RegisterClassA(this, cBuildKind);
}

void qelCManager::RegisterClassA(qelCClass* lpClass, char cBuildKind) {
  if (!lpClass) {
    qeliOBJECT_FAILED("lpClass", qelMsgInvalidParameter);
    return;
  }
  lpClass->m_cBuildKind = cBuildKind;
  char szText[512];
  if (cBuildKind != kEngineBuildKind) {
    // The engine version reads "Release" in every flavour.
    std::snprintf(szText, sizeof szText,
                  "Version mismatch\n\nClass name:\t%s\nClass version:\t%s\nEngine version:\t%s\n",
                  NameText(lpClass->m_lpszName), KindName(cBuildKind), "Release");
    Warn(szText);
  }
  for (qelCClass* lpOther = m_lpFirstRegisteredClass; lpOther; lpOther = lpOther->m_lpNextClass) {
    // A record registered twice would close the list into a ring.
    if (lpOther == lpClass) {
      qeliOBJECT_FAILED("lpClass is not registered yet", qelMsgIllegalOperation);
      return;
    }
    if (lpOther->m_lpszName && lpClass->m_lpszName && std::strcmp(lpOther->m_lpszName, lpClass->m_lpszName) == 0) {
      std::snprintf(szText, sizeof szText, "Class %s is declared more than once", lpClass->m_lpszName);
      Warn(szText);
    }
  }
  lpClass->m_lpNextClass = nullptr;
  lpClass->m_lpNextToQuit = nullptr;
  lpClass->m_bInitialized = 0;
  if (m_lpLastRegisteredClass)
    m_lpLastRegisteredClass->m_lpNextClass = lpClass;
  else
    m_lpFirstRegisteredClass = lpClass;
  m_lpLastRegisteredClass = lpClass;
}

void qelCManager::InitializeClass(qelCClass* lpClass) {
  if (!lpClass) return;
  qelLOG('N', "class %s initialized", NameText(lpClass->m_lpszName));
  lpClass->m_bInitialized = 1;
  lpClass->m_lpNextToQuit = m_lpLastInitializedClass;
  m_lpLastInitializedClass = lpClass;
}

int qelIsEngineInitialized() { return qelCManager::m_bEngineReady; }

void qelCObject::InitClassAfter(qelCClass* lpClass, qelCClass::CExData* lpExData) {
  if (!lpExData || !(lpExData->m_uMessage == 0x0001)) {
    qeliOBJECT_FAILED("lpExData->m_uMessage == 0x0001", qelMsgUnexpectedValue);
    if (!lpExData) return;
  }
  if (!lpClass) {
    qeliOBJECT_FAILED("lpClass", qelMsgInvalidParameter);
    return;
  }
  if (lpClass->m_bInitialized) return;
  if (lpClass->m_lpWinProc) {
    lpClass->m_lpWinProc(lpExData);
    if (!lpExData->m_bContinue) return;
  }
  qelCManager::InitializeClass(lpClass);
}
