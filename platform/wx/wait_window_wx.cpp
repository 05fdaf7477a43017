// The modeless wait window: a small borderless box with an icon and its text, painted at
// once since the caller may not pump messages while it works.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

void* OpenWaitWindow(const char* text, void* parent) {
  if (!EnsureWx()) return nullptr;
  const wxString label = wxString::FromUTF8(text ? text : "");
  auto* window = new wxDialog(OwnWindow(parent), wxID_ANY, label, wxDefaultPosition, wxDefaultSize,
                              wxBORDER_RAISED | wxSTAY_ON_TOP);
  window->SetClientSize(DialogSize(window, 144, 28));
  new wxStaticBitmap(window, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX),
                     DialogPoint(window, 7, 4), DialogSize(window, 20, 20));
  new wxStaticText(window, 1002, label, DialogPoint(window, 30, 9), DialogSize(window, 103, 11));
  window->CentreOnScreen();
  window->Show();
  window->Update();
  wxTheApp->Yield(true);
  return window;
}

void CloseWaitWindow(void* handle) {
  if (wxWindow* window = OwnWindow(handle)) {
    window->Destroy();
    wxTheApp->Yield(true);
  }
}

}  // namespace plat::wxdlg
