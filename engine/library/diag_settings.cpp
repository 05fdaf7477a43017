// The diagnostics settings in the registry, read at load when a debugger is present.
#if defined(QEL_DIAGNOSTIC)
#include <cstring>

#include "diag/diag_state.h"
#include "korvel_Tools.h"

namespace {

HKEY DiagnosticsKey() {
  HKEY k = qelRegOpenCreate(win::HKEY_CURRENT_USER, "Software");
  k = qelRegOpenCreate(k, "quenvar");
  k = qelRegOpenCreate(k, "Tessamon");
  return qelRegOpenCreate(k, "Diagnostics");
}

}  // namespace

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

#endif  // QEL_DIAGNOSTIC
