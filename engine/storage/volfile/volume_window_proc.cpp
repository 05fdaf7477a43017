// The volume class's window procedure: the engine's start on the window's
// creation message mounts the data volumes, its stop on the destruction message
// dismounts them.
#include "korvel_Exception.h"
#include "korvel_VolFile.h"
#include "platform/messages.h"

void qelCVolume::m_rtcqelCVolumeWinProc(qelCClass::CExData* lpExData) {
  if (!lpExData) return;
  try {
    if (lpExData->m_uMessage == win::WM_CREATE)
      qelCVolFile::Mount(qelVOLFILE_ALL);
    else if (lpExData->m_uMessage == win::WM_DESTROY)
      qelCVolFile::Dismount(qelVOLFILE_ALL);
  } catch (qelCException* e) {
    // A volume whose directory could not be read is left out, those mounted before
    // it stay, and the engine goes on starting. The log has the reason.
    e->Ignore();
  }
}
