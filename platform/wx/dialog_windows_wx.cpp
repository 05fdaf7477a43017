// The module's own windows: handles from outside looked up before use, their controls by
// id, and dialog units.
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "wx_start.h"

namespace plat::wxdlg {

wxWindow* OwnWindow(void* handle) {
  if (!handle || !wxTheApp) return nullptr;
  for (wxWindow* window : wxTopLevelWindows)
    if (window == handle) return window;
  return nullptr;
}

wxPoint DialogPoint(wxWindow* window, int x, int y) { return window->ConvertDialogToPixels(wxPoint(x, y)); }

wxSize DialogSize(wxWindow* window, int width, int height) {
  return window->ConvertDialogToPixels(wxSize(width, height));
}

void FitCaption(wxStaticText* label) {
  if (label->GetLabel().empty()) return;
  const wxSize given = label->GetSize();
  // The borders of a sunken text take room of their own.
  const wxSize border = given - label->GetClientSize();
  const int room = given.GetWidth() - border.GetWidth();
  wxClientDC dc(label);
  dc.SetFont(label->GetFont());
  wxSize extent = dc.GetMultiLineTextExtent(label->GetLabel());
  if (extent.GetWidth() > room && given.GetWidth() >= DialogSize(label->GetParent(), 200, 0).GetWidth()) {
    // A long text in a wide box wraps: as many lines as it takes at the given width.
    label->Wrap(room);
    extent = dc.GetMultiLineTextExtent(label->GetLabel());
  }
  label->SetSize(std::max(given.GetWidth(), extent.GetWidth() + border.GetWidth()),
                 std::max(given.GetHeight(), extent.GetHeight() + border.GetHeight()));
  // $ZEMBRA_DIALOG_LAYOUT: each text's room and what it needs, for the layout's tests.
  if (const char* report = std::getenv("ZEMBRA_DIALOG_LAYOUT"); report && *report) {
    const wxSize client = label->GetClientSize();
    std::fprintf(stderr, "caption \"%s\" room %dx%d needs %dx%d\n",
                 static_cast<const char*>(label->GetLabel().ToUTF8()), client.GetWidth(), client.GetHeight(),
                 extent.GetWidth(), extent.GetHeight());
  }
}

int EnableControl(void* handle, int id, int enable) {
  wxWindow* window = OwnWindow(handle);
  wxWindow* control = window ? window->FindWindow(id) : nullptr;
  if (!control || control == window) return 0;
  control->Enable(enable != 0);
  return 1;
}

int SetCheck(void* handle, int id, int check, int* previous) {
  wxWindow* window = OwnWindow(handle);
  auto* box = window ? dynamic_cast<wxCheckBox*>(window->FindWindow(id)) : nullptr;
  if (!box) return 0;
  *previous = box->GetValue() ? 1 : 0;
  box->SetValue(check != 0);
  return 1;
}

int FindTopWindow(const char* className, const char* title) {
  if (!wxTheApp || !title) return 0;
  const wxString wanted = wxString::FromUTF8(title);
  for (wxWindow* window : wxTopLevelWindows) {
    if (!window->IsShown() || window->GetLabel() != wanted) continue;
    if (className && *className && wxString(window->GetClassInfo()->GetClassName()) != wxString::FromUTF8(className))
      continue;
    return 1;
  }
  return 0;
}

}  // namespace plat::wxdlg
