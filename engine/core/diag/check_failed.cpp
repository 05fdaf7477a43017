// The failed-check path: a report in the log, one stack dump per run, the
// assertion box and the answer.
// Diagnostic flavour only: the release flavour compiles its checks out.
#if defined(QEL_DIAGNOSTIC)
#include <cstdio>
#include <cstring>
#include <string>

#include "diag_state.h"
#include "korvel_Diag.h"
#include "korvel_Exception.h"
#include "platform/debug.h"
#include "platform/process.h"

namespace {
// Shared by all failed checks in the process and not guarded by a lock.
int fDoOnce = 1;

// Keeps a bad pointer from a failing caller out of the formatting below: the report shows the
// marker instead.
const char* Text(LPCSTR s, const char* marker) { return plat::IsReadableString(s) ? s : marker; }
}  // namespace

long qelCDiag::CheckFailed(qelSID where, LPCSTR expression, LPCSTR description, LPCSTR base) {
  // Read first, because the calls that follow may change the last error.
  int code = plat::LastError();
  char lastError[256];
  if (code) {
    std::string text = plat::ErrorText(code);
    // Keeps the log entry on one line. Text without a line break stays whole, since substr accepts
    // the "not found" position as its length.
    text = text.substr(0, text.find_first_of("\r\n"));
    std::snprintf(lastError, sizeof lastError, "%u %s", static_cast<unsigned>(code), text.c_str());
  } else {
    std::snprintf(lastError, sizeof lastError, "<unavailable>");
  }

  unsigned line = where.m_nLine;
  const char* file = where.m_lpszFile ? Text(where.m_lpszFile, "<Invalid LPCSTR m_lpszFile>")
                                      : "<Invalid LPCSTR m_lpszFile>";
  const char* date = Text(where.m_lpszDateTime, "<Invalid LPCSTR m_lpszDateTime>");

  const char* baseText = Text(base, "<Invalid LPCSTR lpszBase>");
  char fullDescription[1024];
  // A null description is simply left out, while an unreadable one shows its marker.
  if (description)
    std::snprintf(fullDescription, sizeof fullDescription, "%s\n%s", baseText,
                  Text(description, "<Invalid LPCSTR lpszDesc>"));
  else
    std::snprintf(fullDescription, sizeof fullDescription, "%s", baseText);

  std::string now = plat::LocalTimeText();
  std::string program = plat::ProgramPath();
  if (program.empty()) program = "<unknown module>";
  char source[256];
  // File and line in the form "name.cpp(12)".
  std::snprintf(source, sizeof source, "%s(%u)", file, line);

  if (fDoOnce) {
    qeliDumpCallStack(baseText, 2, nullptr);
    fDoOnce = 0;
  }

  // The report is logged before the box opens, so it is written even if the user then ends the
  // process.
  qelCDiag d = Create(where);
  d.WriteToLog("Expression:    %s", Text(expression, "<Invalid LPCSTR lpszExpr>"));
  d.WriteToLog("Description:   %s", baseText);
  if (description) d.WriteToLog("More info:     %s", Text(description, "<Invalid LPCSTR lpszDesc>"));
  if (code) d.WriteToLog("Last Error:    %s", lastError);
  d.WriteToLog("Current time:  %s", now.c_str());
  d.WriteToLog("File modified: %s", date);

  long answer = qelAssertBox(Text(expression, "<Invalid LPCSTR lpszExpr>"), fullDescription,
                             program.c_str(), source, date, lastError);
  // The answer is logged under the same place but with kind 't', apart from the report's own kind.
  qelCDiag quiet = Create(qelSID(where.m_lpszFile, where.m_nLine, where.m_lpszDateTime, 't'));
  if (answer == -1) quiet.WriteToLog("user decided to ignore assertion reason");
  if (answer == 0) quiet.WriteToLog("user decided to terminate current process");
  if (answer == 1) quiet.WriteToLog("user decided to debug the application");
  // The answer is only returned here; acting on it is left to qeliActOnAnswer.
  return answer;
}

// Takes the answers logged above: 0 terminates, 1 breaks into the debugger, and -1 (ignore), like
// other values, simply returns so that execution continues.
void qeliActOnAnswer(long answer) {
  if (answer == 0) qeliTerminateCurrentProcess();
  if (answer == 1) plat::DebugBreak();
}

#endif  // QEL_DIAGNOSTIC
