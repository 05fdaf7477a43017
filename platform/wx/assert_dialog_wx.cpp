// The assertion dialog: what failed, where, and the three answers; the bug report is
// handed in from here by mail or to disk, and Debug with Shift opens the object tree.
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

namespace {

enum { kIcon = 1011, kExpression = 1005, kDescription = 1006, kLastError = 1007, kApplication = 1008,
       kSource = 1009, kModified = 1010, kSendMail = 1003, kSave = 1004, kAbort = 1000, kDebug = 1001,
       kIgnore = 1002 };
// End codes kept clear of the toolkit's own (-1 may mean "no code" to it).
enum { kEndAbort = 100, kEndDebug, kEndIgnore };

class AssertDialogWx : public wxDialog {
 public:
  explicit AssertDialogWx(const ZembraAssertDialog& spec)
      : wxDialog(nullptr, wxID_ANY, "QEL diagnostics", wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSTAY_ON_TOP),
        m_spec(spec),
        m_timer(this) {
    SetClientSize(DialogSize(this, 375, 175));
    auto* icon = new wxStaticBitmap(this, kIcon, wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX),
                                    DialogPoint(this, 7, 7), DialogSize(this, 20, 20));
    Label(wxID_ANY,
          "Debug assertion failed in application. This is a serious error and should be reported to quenvar "
          "developers team. Press 'Send Mail' button to send bug report directly to quenvar. Thank you for "
          "testing our applications.",
          70, 7, 298, 25);
    Label(wxID_ANY, "Expression", 7, 41, 35, 8);
    Label(kExpression, spec.expression, 70, 41, 298, 19, wxBORDER_SUNKEN);
    Label(wxID_ANY, "Description", 7, 63, 36, 8);
    Label(kDescription, spec.description, 70, 63, 298, 27, wxBORDER_SUNKEN);
    Label(wxID_ANY, "Last system error", 7, 93, 54, 8);
    Label(kLastError, spec.lastError, 70, 93, 298, 11, wxBORDER_SUNKEN);
    Label(kApplication, spec.application, 70, 113, 298, 11);
    Label(kSource, spec.source, 70, 123, 298, 11);
    Label(kModified, spec.modified, 70, 133, 298, 11);
    wxButton* send = Button(kSendMail, "&Send Mail", 7);
    wxButton* save = Button(kSave, "Sa&ve to disk", 74);
    wxButton* abort = Button(kAbort, "&Abort", 185);
    wxButton* debug = Button(kDebug, "&Debug", 247);
    wxButton* ignore = Button(kIgnore, "&Ignore", 309);
    // The click handlers below call these pointers without a check, so a button whose callback is
    // missing has to stay disabled.
    send->Enable(spec.sendMail != nullptr);
    save->Enable(spec.saveReport != nullptr);
    // The order must match the caller's tips array: tips[0] belongs to the icon, tips[1] to Abort,
    // tips[5] to Send Mail. A null or empty tip leaves the control without one.
    wxWindow* tipped[6] = {icon, abort, save, debug, ignore, send};
    for (int i = 0; i < 6; ++i)
      if (spec.tips[i] && *spec.tips[i]) tipped[i]->SetToolTip(wxString::FromUTF8(spec.tips[i]));

    abort->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kEndAbort); });
    ignore->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kEndIgnore); });
    debug->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Debug(wxGetKeyState(WXK_SHIFT)); });
    // Sending or saving does not end the dialog; the callback gets the dialog's pointer, and the
    // user still has to pick an answer afterwards.
    send->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_spec.sendMail(m_spec.context, this); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_spec.saveReport(m_spec.context, this); });
    // Only the three answers close the dialog: Escape and the window's close do nothing.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
      if (e.CanVeto()) e.Veto();
    });
    abort->SetFocus();
    CentreOnScreen();

    // Scripted answers need both a list and a positive delay. With "shift-debug, abort" and an
    // object tree callback, the first timer opens the tree and the second ends the dialog with
    // Abort.
    if (spec.presses && spec.pressAfterMs > 0) {
      wxStringTokenizer names(wxString::FromUTF8(spec.presses), ",");
      while (names.HasMoreTokens()) m_presses.push_back(names.GetNextToken().Trim().Trim(false));
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) { PressNext(); });
      m_timer.StartOnce(spec.pressAfterMs);
    }
  }

 private:
  void Label(int id, const char* text, int x, int y, int width, int height, long style = 0) {
    auto* label = new wxStaticText(this, id, wxString::FromUTF8(text ? text : ""), DialogPoint(this, x, y),
                                   DialogSize(this, width, height), style | wxST_NO_AUTORESIZE);
    FitCaption(label);
  }
  // All buttons share the row at y 154, so only x varies. The answers start at 185, 247 and 309;
  // with a width of 57 that leaves gaps of 5 units.
  wxButton* Button(int id, const char* label, int x) {
    return new wxButton(this, id, label, DialogPoint(this, x, 154), DialogSize(this, 57, 14));
  }
  // With Shift the object tree opens and the dialog stays up. If the caller gave no object tree,
  // Shift is ignored and this is the plain Debug answer.
  void Debug(bool shift) {
    if (shift && m_spec.objectTree)
      m_spec.objectTree(m_spec.context);
    else
      EndModal(kEndDebug);
  }
  // Handles one name per timer shot. The timer is one-shot, so it is started again at the end for
  // the next name; once the list is empty nothing restarts it.
  void PressNext() {
    if (m_presses.empty()) return;
    // Copied, not referenced, because the erase below destroys the front element.
    const wxString press = m_presses.front();
    m_presses.erase(m_presses.begin());
    if (press == "abort") return EndModal(kEndAbort);
    if (press == "ignore") return EndModal(kEndIgnore);
    // The shift state comes from the name, so a Shift key held down at that moment has no effect.
    if (press == "debug") return Debug(false);
    if (press == "shift-debug") Debug(true);
    // Escape is swallowed; the dialog stays for the next press.
    m_timer.StartOnce(m_spec.pressAfterMs);
  }

  // A reference to the caller's struct, read by the handlers while the dialog runs, so the struct
  // must outlive the dialog.
  const ZembraAssertDialog& m_spec;
  wxTimer m_timer;
  std::vector<wxString> m_presses;
};

}  // namespace

// Returns 1 for Debug, -1 for Ignore and 0 for Abort or any other end code. The value -2 means
// that no dialog was shown, which callers must keep apart from Ignore's -1.
int ShowAssertDialog(const ZembraAssertDialog* dialog) {
  if (!dialog || !EnsureWx()) return -2;
  AssertDialogWx box(*dialog);
  switch (box.ShowModal()) {
    case kEndDebug: return 1;
    case kEndIgnore: return -1;
    default: return 0;
  }
}

}  // namespace plat::wxdlg
