// Bug reports: the run's log with the user's comment, saved to disk or mailed from the
// assertion dialog. The remembered addresses and the folder of the last saved report
// live under the current user's "Software\quenvar\AssertBox" key.
#pragma once
#include <string>
#include <vector>

#include "korvel_Base.h"
#include "platform/window.h"

// The maker's bug-report address: offered when none is remembered, named after a save.
extern QEL_API const char qelBugReportAddress[];

// The remembered addresses in the order the send dialog lists them (sorted without
// regard to case) and the position of the one used last (-1 for none). With none
// remembered, the maker's address alone, selected. Texts that do not fit 256 bytes
// are skipped.
struct qelSBugReportAddresses {
  std::vector<std::string> list;
  int nSelection;
};
QEL_API qelSBugReportAddresses qelReadBugReportAddresses();
// After a successful send: every listed address under its position, the typed one
// after them when it is new; "Default" the typed one's position.
QEL_API void qelRememberBugReportAddresses(const std::vector<std::string>& list, const std::string& strTyped);

// Where a report is saved unless the user says otherwise: the folder of the last saved
// report (else the temporary folder) and "DDD_HHMMSS.BUG" of the local time (day of the
// year, hour, minute, second), within 260 characters.
QEL_API std::string qelBugReportFileName();
// Saves the report: the log file copied over the file, then, when a comment is given,
// the comment framed by dash lines under "USER COMMENT"; the file's folder is
// remembered for the next report. 0 when the copy fails (nothing is remembered).
QEL_API int qelSaveBugReport(LPCSTR lpszFileName, LPCSTR lpszComment);

// The dialogs' work, as their buttons call it: true closes the dialog.
QEL_API bool qeliSendBugReport(HWND hDialog, const std::vector<std::string>& list, const std::string& strAddress,
                               const std::string& strComment);
QEL_API bool qeliSaveBugReport(HWND hDialog, const std::string& strFileName, const std::string& strComment);
// The assertion dialog; its answer (-1 ignore, 0 abort, 1 debug) or plat::kDialogUnavailable.
QEL_API int qeliShowAssertDialog(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                                 LPCSTR modified, LPCSTR lastError);
