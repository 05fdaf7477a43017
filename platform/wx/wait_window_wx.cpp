// The modeless wait window: a small borderless box with an icon and its text, painted at
// once since the caller may not pump messages while it works; and a small dialog with a
// check box, to try the control helpers on.
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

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
  auto* shownText = new wxStaticText(window, 1002, label, DialogPoint(window, 30, 9), DialogSize(window, 103, 11),
                                wxST_NO_AUTORESIZE);
  FitCaption(shownText);
  // The window grows with its text, keeping the margin on the right.
  const wxRect shown = shownText->GetRect();
  const wxSize client = window->GetClientSize();
  window->SetClientSize(std::max(client.GetWidth(), shown.GetRight() + 1 + DialogSize(window, 11, 0).GetWidth()),
                        std::max(client.GetHeight(), shown.GetBottom() + 1 + shown.GetTop()));
  window->CentreOnScreen();
  window->Show();
  window->Update();
  wxTheApp->Yield(true);
  return window;
}

void* OpenCheckDialog(const char* title) {
  if (!EnsureWx()) return nullptr;
  auto* window = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(title ? title : ""), wxDefaultPosition,
                              wxDefaultSize, wxCAPTION);
  window->SetClientSize(DialogSize(window, 120, 40));
  new wxCheckBox(window, 1, "Option", DialogPoint(window, 7, 7));
  new wxStaticText(window, 2, "Text", DialogPoint(window, 7, 24));
  window->Show();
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
