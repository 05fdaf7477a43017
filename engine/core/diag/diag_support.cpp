// Library load and unload: the diagnostics state comes first and goes last. The
// release flavour keeps only the start and end of memory and parameters: it has
// no settings, no crash report and no completion summary.
#include <cstring>
#include <exception>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "korvel_Exception.h"
#include "korvel_System.h"
#include "korvel_Tools.h"
#include "platform/msgbox.h"
#include "platform/process.h"

void qeliMemInit();
void qeliMemFini();
void qeliParInit();
void qeliParFini();

#if defined(QEL_DIAGNOSTIC)
CDiagSupport g_diag;
#endif

namespace {

#if defined(QEL_DIAGNOSTIC)
HKEY DiagnosticsKey() {
  HKEY k = qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software");
  k = qelRegOpenCreate(k, "quenvar");
  k = qelRegOpenCreate(k, "Tessamon");
  return qelRegOpenCreate(k, "Diagnostics");
}
#endif

void ReportUnattendedBox(const char* caption, const char* text, const char* answer) {
  qelLOG('I', "message box \"%s\" answered %s: %s", caption, answer, text);
}

struct DiagLifetime {
  DiagLifetime() {
    qelIsDebuggerPresent();
    qeliSysGetTickResolution();
    qeliDetachFromMedium();
#if defined(QEL_DIAGNOSTIC)
    qeliInstallCrashHandler();
#endif
    plat::SetMessageBoxReporter(ReportUnattendedBox);
#if defined(QEL_DIAGNOSTIC)
    if (qelIsDebuggerPresent()) qeliDiagReadSettings();
#endif
    qeliMemInit();
    qeliParInit();
  }
  ~DiagLifetime() {
    try {
      qeliParFini();
      qeliMemFini();
    } catch (...) {
      qelLOG('e', "diag fini failed");
    }
#if defined(QEL_DIAGNOSTIC)
    qeliDiagWriteSummary();
    qeliRemoveCrashHandler();
#endif
  }
};

// Built before any other static object of the library and torn down after them,
// except the engine exception (priority 101), which the unload steps may still throw.
__attribute__((init_priority(102))) DiagLifetime DiagSupport;

}  // namespace

#if defined(QEL_DIAGNOSTIC)
void qeliDiagReadSettings() {
  g_diag.m_nMinBreakSize = 0;
  g_diag.m_nMaxBreakSize = -1;
  g_diag.m_nMinBreakReqest = 0;
  g_diag.m_nMaxBreakReqest = -1;
  g_diag.m_fDisplayMemOperations = 0;
  DWORD v = 0;
  // There is no debug run-time allocation hook here: the memory settings are
  // read and kept for the tracked allocator, nothing is installed.
  if (HKEY mem = qelRegOpenCreate(DiagnosticsKey(), "Memory")) {
    if (qelRegGetInt(mem, "Break on size", &v) && v) {
      if (qelRegGetInt(mem, "Size min", &v)) g_diag.m_nMinBreakSize = static_cast<int>(v);
      if (qelRegGetInt(mem, "Size max", &v)) g_diag.m_nMaxBreakSize = static_cast<int>(v);
    }
    if (qelRegGetInt(mem, "Break on AllocCount", &v) && v) {
      if (qelRegGetInt(mem, "AllocCount min", &v)) g_diag.m_nMinBreakReqest = static_cast<int>(v);
      if (qelRegGetInt(mem, "AllocCount max", &v)) g_diag.m_nMaxBreakReqest = static_cast<int>(v);
    }
    if (qelRegGetInt(mem, "Log memory operations", &v) && v) g_diag.m_fDisplayMemOperations = 1;
    if (qelRegGetInt(mem, "Break on unnamed only", &v) && v) g_diag.m_fUnnamedBlocksOnly = 1;
    qelRegClose(mem);
  }
  char kinds[64] = {};
  int layout = 0;
  if (HKEY out = qelRegOpenCreate(DiagnosticsKey(), "OutputWindow")) {
    static const char letters[] = "MNISXTAEW";
    size_t n = 0;
    for (const char* l = letters; *l; ++l) {
      char name[16] = "Disable ";
      name[8] = *l;
      if (!(qelRegGetInt(out, name, &v) && v)) kinds[n++] = *l;
    }
    if (qelRegGetInt(out, "Layout", &v) && v) layout = static_cast<int>(v);
    qelRegClose(out);
  } else {
    std::strcpy(kinds, "MNISXTAEW");
  }
  qeliDiagSetOutput(kinds, layout);
}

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
