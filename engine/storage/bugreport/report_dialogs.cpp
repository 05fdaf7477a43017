// The assertion dialog and its two bug-report dialogs: what their buttons do.
#include <string>

#include "diag/assert_dialog.h"
#include "korvel_BugReport.h"
#include "korvel_Diag.h"
#include "korvel_Mail.h"
#include "korvel_ObjectTree.h"
#include "korvel_Tools.h"
#include "platform/diag_dialogs.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace {

// Connects the assertion dialog's buttons to mailing or saving a bug report. qeliShowAssertDialog
// fills the dialog with texts, tips and callbacks; SendMail and SaveReport each open a second
// dialog and give it qeliSendBugReport or qeliSaveBugReport to call with what the user entered.
// Those two do the work and answer with a bool, which is false for an empty or rejected address
// and for a failed save. SendMail's callback holds the address list by reference, so it must not
// run after SendMail has returned.
void SendMail(HWND hOwner) {
  const qelSBugReportAddresses addresses = qelReadBugReportAddresses();
  plat::ShowSendMailDialog(hOwner, addresses.list, addresses.nSelection,
                           [&addresses](HWND hDialog, const std::string& strAddress, const std::string& strComment) {
                             return qeliSendBugReport(hDialog, addresses.list, strAddress, strComment);
                           });
}

void SaveReport(HWND hOwner) {
  plat::ShowSaveReportDialog(hOwner, qelBugReportFileName(), qeliSaveBugReport);
}

}  // namespace

bool qeliSendBugReport(HWND hDialog, const std::vector<std::string>& list, const std::string& strAddress,
                       const std::string& strComment) {
  if (strAddress.empty()) return false;
  const LPCSTR lpszLog = qelGetLogName();
  // Without a log name or a log on disk, the mail still goes out with the comment alone.
  const bool fAttach = lpszLog && *lpszLog && qelFileExist(lpszLog);
  int nResult;
  {
    // The inner scope destroys the wait window before any of the message boxes below opens.
    qelCWaitWnd wait(nullptr, qelIDD_WAIT, hDialog);
    nResult = qelMail_SendMessage(strAddress.c_str(), "Bug report", strComment.c_str(), fAttach ? lpszLog : nullptr,
                                  0);
  }
  switch (nResult) {
    case qelMAIL_Sent:
      qelMessageBox(qelRStr(120).c_str(), nullptr, win::MB_OK | win::MB_ICONINFORMATION);
      // Only a sent report changes the remembered addresses, so a mistyped one that was refused is
      // not stored.
      qelRememberBugReportAddresses(list, strAddress);
      return true;
    case qelMAIL_BadRecipient:
      qelMessageBox(qelRStr(123).c_str(), nullptr, win::MB_OK | win::MB_ICONEXCLAMATION);
      return false;
    case qelMAIL_NoLibrary:
    case qelMAIL_NoLogon:
    case qelMAIL_SendFailed:
    case qelMAIL_BadArgument:
    case qelMAIL_NotInstalled: {
      // The result code selects the text, for example 122 for a code of 2, so the qelMAIL_ values
      // and the string numbers must stay in step. The answer is true although nothing was sent.
      const std::string strText =
          qelRStr(static_cast<UINT>(120 + nResult)) +
          "\nPlease, save bug report to disk and use your email program to send it manually";
      qelMessageBox(strText.c_str(), nullptr, win::MB_OK | win::MB_ICONEXCLAMATION);
      return true;
    }
    // Any other result ends without a message and without remembering the address.
    default: return true;
  }
}

bool qeliSaveBugReport(HWND hDialog, const std::string& strFileName, const std::string& strComment) {
  if (strFileName.empty()) return false;
  if (!qelSaveBugReport(strFileName.c_str(), strComment.c_str())) {
    qelMessageBox("Error creating bug report file.\nDestination file name may be incorrect.", nullptr,
                  win::MB_OK | win::MB_ICONEXCLAMATION);
    return false;
  }
  const std::string strText =
      std::string("Bug report saved successfuly.\nPlease, do not forget to send it to\n") + qelBugReportAddress;
  qelMessageBox(strText.c_str(), nullptr, win::MB_OK | win::MB_ICONINFORMATION);
  return true;
}

int qeliShowAssertDialog(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                         LPCSTR modified, LPCSTR lastError) {
  plat::AssertDialog dialog;
  const qeli::AssertTexts t =
      qeli::ReadableAssertTexts(expression, description, application, source, modified, lastError);
  dialog.expression = t.expression;
  dialog.description = t.description;
  dialog.application = t.application;
  dialog.source = t.source;
  dialog.modified = t.modified;
  dialog.lastError = t.lastError;
  // The position in this array is the tip's slot in the dialog, so the order matters, not the
  // numbers' sequence.
  const UINT tips[6] = {114, 109, 127, 111, 110, 112};
  for (int i = 0; i < 6; ++i) dialog.tips[i] = qelRStr(tips[i]);
  dialog.objectTree = [] { qelDlgObjectTree(); };
  dialog.sendMail = SendMail;
  dialog.saveReport = SaveReport;
  return plat::ShowAssertDialog(dialog);
}
