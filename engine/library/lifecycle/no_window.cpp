// The engine start and stop of programs and tests without a window.
#include "lifecycle_internal.h"
#include "platform/messages.h"

int qelNoWindowInitEngine() {
  qelCClass::CExData exData{nullptr, win::WM_CREATE, 0, 0, 0, 1};
  qelCManager::WindowProc(&exData);
  return exData.m_bContinue;
}

void qelNoWindowQuitEngine() {
  qelCClass::CExData exData{nullptr, win::WM_DESTROY, 0, 0, 0, 1};
  qelCManager::WindowProc(&exData);
}
