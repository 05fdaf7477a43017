// The diagnostic log writer: one line per call, counted, sent to the debugger
// output by the enabled kinds and appended to the log file in the private
// temporary folder. Diagnostic flavour only: the release flavour has its own writer.
#if defined(QEL_DIAGNOSTIC)
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "platform/files.h"
#include "platform/process.h"
#include "strings/guarded_format.h"

int g_fDisableWE = 0;

namespace {

DWORD g_enabledErrors = 0;
DWORD g_enabledWarnings = 0;

bool IsUpper(unsigned k) { return k >= 'A' && k <= 'Z'; }
char Upper(unsigned k) { return static_cast<char>(k >= 'a' && k <= 'z' ? k - 'a' + 'A' : k); }

// One output line of at most 1023 characters: a longer text is cut, and the line
// still ends with its line feed.
template <typename... Args>
void FormatLine(char (&out)[1024], const char* lpszFormat, Args... args) {
  int n = std::snprintf(out, sizeof out - 1, lpszFormat, args...);
  std::size_t length = n < 0 ? 0 : static_cast<std::size_t>(n);
  if (length > sizeof out - 2) length = sizeof out - 2;
  out[length] = '\n';
  out[length + 1] = 0;
}

}  // namespace

void qelCDiag::WriteToLog(LPCSTR format, ...) const {
  va_list args;
  va_start(args, format);
  WriteToLogV(format, args);
  va_end(args);
}

void qelCDiag::WriteToLogV(LPCSTR format, va_list args) const {
  unsigned kind = m_idWhere.m_nKind;
  if (g_fDisableWE && (kind == 'W' || kind == 'E')) return;
  unsigned line = m_idWhere.m_nLine;
  const char* file = plat::IsReadableString(m_idWhere.m_lpszFile) ? m_idWhere.m_lpszFile
                                                                   : "<Invalid LPCSTR m_lpszFile>";
  char message[1024];
  bool forceFlush = false;
  if (!plat::IsReadableString(format)) {
    std::snprintf(message, sizeof message, "expanding formated string faulted (%s)",
                  "<Invalid LPCSTR lpszFormat>");
    kind = 'W';
    forceFlush = true;
  } else if (qeli::GuardedVFormat(message, sizeof message, format, args) < 0) {
    // An unreadable argument: the line tells so, and the program goes on.
    std::snprintf(message, sizeof message, "expanding formated string faulted (%s)", format);
    kind = 'W';
    forceFlush = true;
  }
  message[sizeof message - 1] = 0;

  if (line == 0) {  // a raw line: written exactly as formatted, never counted
    plat::DebugOutput(message);
    WriteToLogFile(message, true);
    return;
  }

  char where[300];
  m_idWhere.GetFileLine(where, sizeof where);

  // Every E, W and A line counts towards the completion summary, whether or not
  // its kind goes to the debugger output; otherwise a run with failed checks and
  // no debugger would end "Completed successfully.".
  if (kind == 'E') ++g_diag.m_dwNumErrors;
  if (kind == 'W') ++g_diag.m_dwNumWarnings;
  if (kind == 'A') ++g_diag.m_dwNumAsserts;

  if (IsUpper(kind) && std::strchr(g_diag.m_szDebugOutput, static_cast<int>(kind))) {
    // The flood limit stays with the enabled kinds, as the debugger output does.
    if (kind == 'E') ++g_enabledErrors;
    if (kind == 'W') ++g_enabledWarnings;
    if (!g_fDisableWE && (g_enabledErrors > static_cast<DWORD>(qelMaxErrors) ||
                          g_enabledWarnings > static_cast<DWORD>(qelMaxWarnings))) {
      g_fDisableWE = 1;
      std::snprintf(message, sizeof message, "*** TOO MANY ERRORS OR WARNINGS. ***");
    }
    char out[1024];
    switch (g_diag.m_nDebugFormat) {
      case 1: FormatLine(out, "%c %-32s %s", kind, where, message); break;
      case 2: FormatLine(out, "%c %s   %s(%u)", kind, message, file, line); break;
      case 3: FormatLine(out, "%c %s   %s", kind, message, where); break;
      case 4: FormatLine(out, "%c %s", kind, message); break;
      default: FormatLine(out, "%s(%u) : %c %s", file, line, kind, message); break;
    }
    plat::DebugOutput(out);
  }

  char up = Upper(kind);
  char out[1024];
  FormatLine(out, "%c %-32s %s", up, where, message);
  bool flush = forceFlush || up == 'W' || up == 'E' || up == 'T' || up == 'A';
  WriteToLogFile(out, flush);
}

#endif  // QEL_DIAGNOSTIC
