// The diagnostics state shared by the log, the failed checks and the library's
// unload: the enabled output, the counts of lines and the completion summary.
// The library's load and unload steps live in engine/library/library_lifetime.cpp.
#if defined(QEL_DIAGNOSTIC)
#include <cstring>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "platform/process.h"

CDiagSupport g_diag;

void qeliDiagSetOutput(LPCSTR kinds, int layout) {
  std::memset(g_diag.m_szDebugOutput, 0, sizeof g_diag.m_szDebugOutput);
  if (kinds) std::strncpy(g_diag.m_szDebugOutput, kinds, sizeof g_diag.m_szDebugOutput - 1);
  g_diag.m_nDebugFormat = layout;
}

void qeliDiagCounts(DWORD* errors, DWORD* warnings, DWORD* asserts) {
  if (errors) *errors = g_diag.m_dwNumErrors;
  if (warnings) *warnings = g_diag.m_dwNumWarnings;
  if (asserts) *asserts = g_diag.m_dwNumAsserts;
}

void qeliDiagWriteSummary() {
  qelCDiag raw = qelCDiag::Create(qelSID(__FILE__, 0, QEL_FILE_DATE, 'I'));
  if (!g_diag.m_dwNumErrors && !g_diag.m_dwNumWarnings && !g_diag.m_dwNumAsserts) {
    raw.WriteToLog("\nCompleted successfully.\n\n");
    return;
  }
  raw.WriteToLog("\nCompleted unsuccessfully\n");
  raw.WriteToLog("%u", static_cast<unsigned>(g_diag.m_dwNumErrors));
  raw.WriteToLog(" error lines, ");
  raw.WriteToLog("%u", static_cast<unsigned>(g_diag.m_dwNumWarnings));
  raw.WriteToLog(" warning lines, ");
  raw.WriteToLog("%u", static_cast<unsigned>(g_diag.m_dwNumAsserts));
  raw.WriteToLog(" assert lines\n\n");
  plat::MessageBeep();
}
#endif  // QEL_DIAGNOSTIC
