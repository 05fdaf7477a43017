// Message boxes that survive a pending quit request, the message-box form of the
// assertion box, and the immediate end of the process.
#include <cstdio>

#include "assert_dialog.h"
#include "korvel_Diag.h"
#include "platform/diag_dialogs.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/process.h"

namespace {

// Takes a waiting quit request out of the queue for the life of a box, so the box
// is not closed at once during shut-down, and puts it back afterwards.
qeli::AssertDialog g_lpfnAssertDialog = nullptr;

class QuitHold {
 public:
  QuitHold() {
    win::MSG msg{};
    m_held = win::PeekMessage(&msg, nullptr, win::WM_QUIT, win::WM_QUIT, win::PM_REMOVE) != 0;
    m_code = static_cast<int>(msg.wParam);
  }
  ~QuitHold() {
    if (m_held) win::PostQuitMessage(m_code);
  }

 private:
  bool m_held = false;
  int m_code = 0;
};

}  // namespace

int qelMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  if (!caption) caption = "Quenvar Engine";
  else if (!plat::IsReadableString(caption)) caption = "<Invalid LPCSTR lpszCaption>";
  if (!plat::IsReadableString(text)) text = "<Invalid LPCSTR lpszText>";
  QuitHold hold;
  return win::MessageBox(nullptr, text, caption, type | win::MB_TASKMODAL | win::MB_SETFOREGROUND);
}

namespace qeli {
AssertTexts ReadableAssertTexts(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                                LPCSTR modified, LPCSTR lastError) {
  auto readable = [](LPCSTR text, LPCSTR marker) { return plat::IsReadableString(text) ? text : marker; };
  return AssertTexts{readable(expression, "<Invalid LPCSTR lpszExpression>"),
                     readable(description, "<Invalid LPCSTR lpszDescription>"),
                     readable(application, "<Invalid LPCSTR lpszApplication>"),
                     readable(source, "<Invalid LPCSTR lpszSource>"),
                     readable(modified, "<Invalid LPCSTR lpszModified>"),
                     readable(lastError, "<Invalid LPCSTR lpszLastError>")};
}
}  // namespace qeli

int qelAssertBox_Safe(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                      LPCSTR modified, LPCSTR lastError) {
  const qeli::AssertTexts t =
      qeli::ReadableAssertTexts(expression, description, application, source, modified, lastError);
  char text[4096];
  std::snprintf(text, sizeof text,
                "Expression:  \t%s\n%s\n\nLast error:  \t%s\nProgram name:\t%s\nSource file:\t%s\n"
                "Modified at:\t%s\n\n(Press Retry to debug the application)",
                t.expression, t.description, t.lastError, t.application, t.source, t.modified);
  int r = qelMessageBox(text, "QEL Diagnostics", win::MB_ABORTRETRYIGNORE | win::MB_ICONHAND);
  if (r == win::IDRETRY) return 1;
  if (r == win::IDIGNORE) return -1;
  return 0;
}

namespace qeli {
void SetAssertDialog(AssertDialog lpfnDialog) { g_lpfnAssertDialog = lpfnDialog; }
}  // namespace qeli

// The dialog when there is one and a person to answer it; the message box otherwise,
// which also gives the unattended answer.
int qelAssertBox(LPCSTR expression, LPCSTR description, LPCSTR application, LPCSTR source,
                 LPCSTR modified, LPCSTR lastError) {
  if (g_lpfnAssertDialog && !plat::MessageBoxesUnattended()) {
    QuitHold hold;
    const int nAnswer = g_lpfnAssertDialog(expression, description, application, source, modified, lastError);
    if (nAnswer != plat::kDialogUnavailable) return nAnswer;
  }
  return qelAssertBox_Safe(expression, description, application, source, modified, lastError);
}

void qeliTerminateCurrentProcess() {
  qelLOG('W', "terminating current process");
  plat::TerminateProcess(1);
}
