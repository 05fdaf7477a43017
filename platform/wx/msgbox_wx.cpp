#include "wx_start.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
// After wx/msgdlg.h, which it builds on.
#include <wx/generic/msgdlgg.h>

#include "platform/msgbox.h"

namespace plat::wxdlg {

namespace {
class BoxApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};
// Makes the box transient for a window of another toolkit (the game's SDL window) as
// soon as the box has its X11 window, before it is mapped, so that the window manager
// keeps it above its owner. GTK's headers are not part of the build: the two calls
// that give a widget's X11 window are taken from the GDK that wxWidgets has loaded.
void MakeTransientFor(wxWindow* box, unsigned long ownerX11) {
  wxDisplayInfo display = wxGetDisplayInfo();
  if (display.type != wxDisplayX11 || !display.dpy) return;
  using WidgetWindow = void* (*)(void* widget);
  using WindowXid = unsigned long (*)(void* gdkWindow);
  static auto widgetWindow = reinterpret_cast<WidgetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
  static auto windowXid = reinterpret_cast<WindowXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
  if (!widgetWindow || !windowXid) return;
  void* gdkWindow = widgetWindow(box->GetHandle());
  if (!gdkWindow) return;
  auto* dpy = static_cast<Display*>(display.dpy);
  XSetTransientForHint(dpy, windowXid(gdkWindow), ownerX11);
  XFlush(dpy);
}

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
  return ShowOwnedMessageBox(text, caption, type, 0, result);
}

bool ShowOwnedMessageBox(const char* text, const char* caption, unsigned type, unsigned long ownerX11,
                         int* result) {
  if (!EnsureWx()) return false;
  // A box with an owner stays above it; one without stays above everything.
  long style = wxCENTRE | (ownerX11 ? 0 : wxSTAY_ON_TOP);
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
  // The generic box, not GTK's own: its window is wxWidgets', so it can be given a
  // foreign owner when it is realised.
  wxGenericMessageDialog dlg(nullptr, wxString::FromUTF8(text), wxString::FromUTF8(caption), style);
  if (ownerX11)
    dlg.Bind(wxEVT_CREATE, [&dlg, ownerX11](wxWindowCreateEvent& event) {
      if (event.GetWindow() == &dlg) MakeTransientFor(&dlg, ownerX11);
      event.Skip();
    });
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
