#include "wx_start.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include "platform/msgbox.h"

namespace plat::wxdlg {

namespace {
class BoxApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};
}  // namespace

bool EnsureWx() {
  static int state = 0;  // 0 not tried, 1 running, -1 failed
  if (wxTheApp) return true;
  if (state) return state > 0;
  static int argc = 1;
  static char name[] = "zembra";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new BoxApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    state = -1;
    return false;
  }
  state = 1;
  return true;
}

bool ShowMessageBox(const char* text, const char* caption, unsigned type, int* result) {
  if (!EnsureWx()) return false;
  long style = wxCENTRE | wxSTAY_ON_TOP;
  switch (type & win::MB_ICONMASK) {
    case win::MB_ICONHAND: style |= wxICON_ERROR; break;
    case win::MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case win::MB_ICONEXCLAMATION: style |= wxICON_WARNING; break;
    case win::MB_ICONASTERISK: style |= wxICON_INFORMATION; break;
    default: break;
  }
  UINT set = type & win::MB_TYPEMASK;
  switch (set) {
    case win::MB_OK: style |= wxOK; break;
    case win::MB_OKCANCEL: style |= wxOK | wxCANCEL; break;
    case win::MB_YESNO: style |= wxYES_NO; break;
    case win::MB_YESNOCANCEL:
    case win::MB_ABORTRETRYIGNORE: style |= wxYES_NO | wxCANCEL; break;
    case win::MB_RETRYCANCEL: style |= wxOK | wxCANCEL; break;
    default: return false;
  }
  wxMessageDialog dlg(nullptr, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
  if (set == win::MB_ABORTRETRYIGNORE) dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
  if (set == win::MB_RETRYCANCEL) dlg.SetOKCancelLabels("&Retry", "Cancel");
  int r = dlg.ShowModal();
  switch (set) {
    case win::MB_ABORTRETRYIGNORE:
      *result = r == wxID_YES ? win::IDABORT : r == wxID_NO ? win::IDRETRY : win::IDIGNORE;
      break;
    case win::MB_RETRYCANCEL: *result = r == wxID_OK ? win::IDRETRY : win::IDCANCEL; break;
    default:
      *result = r == wxID_OK ? win::IDOK : r == wxID_YES ? win::IDYES : r == wxID_NO ? win::IDNO : win::IDCANCEL;
  }
  return true;
}

}  // namespace plat::wxdlg
