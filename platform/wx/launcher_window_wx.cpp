// The launcher's window: borderless, shaped like the oval of its picture with the
// three tabs of Start, Quit and the slider, centred on the screen.
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/region.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

namespace {

constexpr int kWidth = 300, kHeight = 212;
enum { kEscape = 0, kStart = 1, kQuit = 2 };

// The tabs' rectangles (left, top, right, bottom; right and bottom outside), each
// stepped by one pixel twice at its right edge, and the oval.
wxRegion WindowShape() {
  const int tabs[][4] = {{190, 44, 296, 86},  {296, 45, 297, 85},  {297, 46, 298, 84},
                         {210, 93, 296, 135}, {296, 94, 297, 134}, {297, 95, 298, 133},
                         {170, 142, 296, 186}, {296, 143, 297, 185}, {297, 144, 298, 184}};
  wxRegion shape;
  for (const auto& t : tabs) shape.Union(wxRect(t[0], t[1], t[2] - t[0], t[3] - t[1]));
  const double cx = (3 + 217) / 2.0, cy = (4 + 209) / 2.0, rx = (217 - 3) / 2.0, ry = (209 - 4) / 2.0;
  std::vector<wxPoint> oval;
  for (int i = 0; i < 96; ++i) {
    const double a = 2 * 3.14159265358979323846 * i / 96;
    oval.emplace_back(static_cast<int>(std::lround(cx + rx * std::cos(a))),
                      static_cast<int>(std::lround(cy + ry * std::sin(a))));
  }
  shape.Union(wxRegion(oval.size(), oval.data()));
  return shape;
}

class LauncherDialog : public wxDialog {
 public:
  explicit LauncherDialog(const ZembraLauncherWindow& spec)
      : wxDialog(nullptr, wxID_ANY, "Zembra", wxDefaultPosition, wxSize(kWidth, kHeight),
                 wxBORDER_NONE | wxFRAME_SHAPED),
        m_timer(this) {
    wxImage picture;
    if (spec.picture && *spec.picture && wxFileExists(wxString::FromUTF8(spec.picture)) &&
        picture.LoadFile(wxString::FromUTF8(spec.picture)))
      m_picture = wxBitmap(picture);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LauncherDialog::OnPaint, this);

    const wxFont font(wxFontInfo(wxSize(0, 14)).Light());
    auto* start = new wxButton(this, wxID_ANY, wxString::FromUTF8(spec.startLabel), wxPoint(182, 50),
                               wxSize(110, 30), wxBU_RIGHT);
    auto* quit = new wxButton(this, wxID_ANY, wxString::FromUTF8(spec.quitLabel), wxPoint(182, 100),
                              wxSize(110, 30), wxBU_RIGHT);
    start->SetDefault();
    auto* frame = new wxPanel(this, wxID_ANY, wxPoint(182, 147), wxSize(110, 34), wxBORDER_SUNKEN);
    // The three labels share the row above the slider: left, centred and right.
    const long align[3] = {wxALIGN_LEFT, wxALIGN_CENTRE_HORIZONTAL, wxALIGN_RIGHT};
    for (int i = 0; i < 3; ++i) {
      auto* label = new wxStaticText(frame, wxID_ANY, wxString::FromUTF8(spec.trackLabels[i]), wxPoint(1, 1),
                                     wxSize(108, 15), align[i] | wxST_NO_AUTORESIZE);
      label->SetFont(font);
    }
    m_slider = new wxSlider(frame, wxID_ANY, std::clamp(spec.position, 0, 2), 0, 2, wxPoint(1, 16),
                            wxSize(108, 17), wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    start->SetFont(font);
    quit->SetFont(font);
    start->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kStart); });
    quit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kQuit); });
    // Escape ends the launcher from wherever the focus is; closing the window does the same.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE)
        EndModal(kEscape);
      else
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(kEscape); });

    const wxSize screen = wxGetDisplaySize();
    Move((screen.GetWidth() - kWidth) / 2, (screen.GetHeight() - kHeight) / 2);
    SetShape(WindowShape());

    if (spec.pressAfterMs > 0) {
      m_press = spec.press;
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(m_press); });
      m_timer.StartOnce(spec.pressAfterMs);
    }
  }

  int Position() const { return m_slider->GetValue(); }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (m_picture.IsOk()) {
      dc.DrawBitmap(m_picture, 0, 0);
    } else {
      dc.SetBackground(*wxGREY_BRUSH);
      dc.Clear();
    }
  }

  wxBitmap m_picture;
  wxSlider* m_slider = nullptr;
  wxTimer m_timer;
  int m_press = kEscape;
};

}  // namespace

int ShowLauncherWindow(const ZembraLauncherWindow* window, int* position) {
  if (!window || !EnsureWx()) return -1;
  wxInitAllImageHandlers();
  LauncherDialog dialog(*window);
  const int result = dialog.ShowModal();
  if (position) *position = dialog.Position();
  return result == kStart || result == kQuit ? result : kEscape;
}

}  // namespace plat::wxdlg
