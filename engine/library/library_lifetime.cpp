// The library's load and unload: the one place that starts the engine's modules,
// in order, and stops them in reverse.
//
//   load:   diagnostics (debugger probe, clock resolution, crash handler, message-box
//           and registry reporters, settings), memory, parameters, the ini files' opener, the
//           assertion dialog
//   unload: the assertion dialog, the ini files' opener, parameters, memory, then the completion summary
//           and the crash handler
//
// The release flavour has no crash handler, no settings and no summary.
#include <memory>
#include <string>

#include "diag/assert_dialog.h"
#include "diag/diag_state.h"
#include "ini/ini_file_bytes.h"
#include "korvel_BugReport.h"
#include "korvel_Diag.h"
#include "korvel_Exception.h"
#include "korvel_Object.h"
#include "korvel_System.h"
#include "korvel_VolFile.h"
#include "platform/msgbox.h"
#include "platform/registry.h"

void qeliMemInit();
void qeliMemFini();
void qeliParInit();
void qeliParFini();

namespace {

void ReportUnattendedBox(const char* caption, const char* text, const char* answer) {
  qelLOG('I', "message box \"%s\" answered %s: %s", caption, answer, text);
}

// Ini files come from the mounted volumes first while the engine runs; the volumes
// exist only then, so before and after it only the disk answers.
std::unique_ptr<CFile> OpenIniFile() {
  if (qelIsEngineInitialized()) return std::make_unique<qelCVolFile>();
  return std::make_unique<CFile>();
}

// An ini file that a mounted volume lists but that did not open or read is a damaged
// item of that volume: the error names the volume.
std::string IniFilePlace(LPCSTR lpszName) {
  if (!qelIsEngineInitialized()) return {};
  LPCSTR lpszVolume = qelCVolFile::VolumeOf(lpszName);
  if (!lpszVolume) return {};
  return std::string(": the item is damaged in the volume ") + lpszVolume;
}

// What the registry could not take, or takes from one of several lines, is in the log too.
void ReportRegistryLine(const char* text) { qelLOG('W', "registry: %s", text); }

void StartDiagnostics() {
  qelIsDebuggerPresent();
  qeliSysGetTickResolution();
  qeliDetachFromMedium();
#if defined(QEL_DIAGNOSTIC)
  qeliInstallCrashHandler();
#endif
  plat::SetMessageBoxReporter(ReportUnattendedBox);
  plat::SetRegistryReporter(ReportRegistryLine);
#if defined(QEL_DIAGNOSTIC)
  if (qelIsDebuggerPresent()) qeliDiagReadSettings();
#endif
}

void StopDiagnostics() {
  plat::SetRegistryReporter(nullptr);
#if defined(QEL_DIAGNOSTIC)
  qeliDiagWriteSummary();
  qeliRemoveCrashHandler();
#endif
}

struct LibraryLifetime {
  LibraryLifetime() {
    StartDiagnostics();
    qeliMemInit();
    qeliParInit();
    qeli::SetIniFileOpener(OpenIniFile, IniFilePlace);
    qeli::SetAssertDialog(qeliShowAssertDialog);
  }
  // The crash handler stays installed through the steps: a processor fault in one
  // of them is a crash report, like anywhere else. An engine exception thrown by a
  // step is logged, and the remaining steps still run.
  ~LibraryLifetime() {
    qeli::SetAssertDialog(nullptr);
    qeli::SetIniFileOpener(nullptr);
    try {
      qeliParFini();
    } catch (...) {
      qelLOG('e', "the parameters did not stop cleanly");
    }
    try {
      qeliMemFini();
    } catch (...) {
      qelLOG('e', "the memory did not stop cleanly");
    }
    StopDiagnostics();
  }
};

// Built before any other static object of the library and torn down after them,
// except the engine exception (priority 101), which the unload steps may still throw.
__attribute__((init_priority(102))) LibraryLifetime g_Library;

}  // namespace
