// The module's own windows: handles from outside looked up before use, their controls by
// id, and dialog units.
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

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
