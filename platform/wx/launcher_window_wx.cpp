// The launcher's window: borderless, shaped like the oval of its picture with the
// three tabs of Start, Quit and the slider, centred on the screen.
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/region.h>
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

// The three-stop slider: a track with a tick at each stop and a thumb on the chosen
// one; a click or a drag moves the thumb to the nearest stop. It never keeps the
// focus: the keys belong to the window.
class StopSlider : public wxWindow {
 public:
  static constexpr int kStops = 3;
  // The thumb's colour, which the window's screenshot test looks for.
  static constexpr unsigned char kThumb[3] = {0x2E, 0x5C, 0xB8};

  StopSlider(wxWindow* parent, const wxPoint& at, const wxSize& size, int position)
      : wxWindow(parent, wxID_ANY, at, size, wxBORDER_NONE), m_position(std::clamp(position, 0, kStops - 1)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &StopSlider::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      CaptureMouse();
      MoveTo(e.GetX());
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      if (e.LeftIsDown() && HasCapture()) MoveTo(e.GetX());
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      if (HasCapture()) ReleaseMouse();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  }

  bool AcceptsFocus() const override { return false; }
  int Position() const { return m_position; }
  // The x of a stop's centre.
  int StopX(int stop) const { return kMargin + stop * (GetClientSize().GetWidth() - 2 * kMargin - 1) / (kStops - 1); }

 private:
  static constexpr int kMargin = 7;  // half the thumb, so the end stops' thumbs stay inside

  void MoveTo(int x) {
    int nearest = 0;
    for (int stop = 1; stop < kStops; ++stop)
      if (std::abs(x - StopX(stop)) < std::abs(x - StopX(nearest))) nearest = stop;
    if (nearest == m_position) return;
    m_position = nearest;
    Refresh();
  }

  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const int mid = size.GetHeight() / 2;
    // The track, sunk in.
    dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
    dc.SetBrush(wxBrush(wxColour(0xD0, 0xD0, 0xD0)));
    dc.DrawRectangle(StopX(0), mid - 2, StopX(kStops - 1) - StopX(0) + 1, 4);
    // A tick below the track at every stop.
    dc.SetPen(wxPen(wxColour(0x40, 0x40, 0x40)));
    for (int stop = 0; stop < kStops; ++stop) dc.DrawLine(StopX(stop), size.GetHeight() - 3, StopX(stop), size.GetHeight());
    // The thumb: 12 pixels long across the track.
    const int x = StopX(m_position);
    dc.SetPen(wxPen(wxColour(0x20, 0x20, 0x20)));
    dc.SetBrush(wxBrush(wxColour(kThumb[0], kThumb[1], kThumb[2])));
    dc.DrawRectangle(x - 5, 1, 11, size.GetHeight() - 4);
  }

  int m_position;
};

// The sunken frame around the slider, with the three labels in the row above it, a
// third each (left, centred and right, over their stops). A label wider than its
// third is drawn in a smaller font, down to a legible size, rather than over its
// neighbour.
class LabelFrame : public wxWindow {
 public:
  LabelFrame(wxWindow* parent, const wxPoint& at, const wxSize& size, const char* const labels[3], const wxFont& font)
      : wxWindow(parent, wxID_ANY, at, size, wxBORDER_NONE), m_font(font) {
    for (int i = 0; i < 3; ++i) m_labels[i] = wxString::FromUTF8(labels[i] ? labels[i] : "");
    SetBackgroundColour(wxColour(0xF0, 0xF0, 0xF0));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LabelFrame::OnPaint, this);
  }

  bool AcceptsFocus() const override { return false; }

 private:
  static constexpr int kThird = 36, kRowHeight = 15, kSmallestFont = 7;

  void OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Sunken: dark above and left, light below and right.
    dc.SetPen(wxPen(wxColour(0x80, 0x80, 0x80)));
    dc.DrawLine(0, 0, size.GetWidth(), 0);
    dc.DrawLine(0, 0, 0, size.GetHeight());
    dc.SetPen(wxPen(*wxWHITE));
    dc.DrawLine(size.GetWidth() - 1, 0, size.GetWidth() - 1, size.GetHeight());
    dc.DrawLine(0, size.GetHeight() - 1, size.GetWidth(), size.GetHeight() - 1);
    dc.SetTextForeground(*wxBLACK);
    for (int i = 0; i < 3; ++i) {
      wxFont font = m_font;
      wxSize extent;
      for (int height = font.GetPixelSize().GetHeight();; --height) {
        font.SetPixelSize(wxSize(0, height));
        dc.SetFont(font);
        extent = dc.GetTextExtent(m_labels[i]);
        if (extent.GetWidth() <= kThird || height <= kSmallestFont) break;
      }
      const int left = 1 + kThird * i;
      const int x = i == 0 ? left : i == 1 ? left + (kThird - extent.GetWidth()) / 2 : left + kThird - extent.GetWidth();
      dc.SetClippingRegion(left, 1, kThird, kRowHeight);
      dc.DrawText(m_labels[i], x, 1 + (kRowHeight - extent.GetHeight()) / 2);
      dc.DestroyClippingRegion();
    }
  }

  wxFont m_font;
  wxString m_labels[3];
};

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

    // A cell 14 pixels high, as the window's texts were laid out for, in the regular
    // weight: a light face at this size renders as grey strokes, which read as disabled.
    const wxFont font(wxFontInfo(wxSize(0, 11)));
    auto* start = new wxButton(this, wxID_ANY, wxString::FromUTF8(spec.startLabel), wxPoint(182, 50),
                               wxSize(110, 30), wxBU_RIGHT);
    auto* quit = new wxButton(this, wxID_ANY, wxString::FromUTF8(spec.quitLabel), wxPoint(182, 100),
                              wxSize(110, 30), wxBU_RIGHT);
    start->SetDefault();
    auto* frame = new LabelFrame(this, wxPoint(182, 147), wxSize(110, 34), spec.trackLabels, font);
    m_slider = new StopSlider(frame, wxPoint(1, 16), wxSize(108, 17), spec.position);
    start->SetFont(font);
    quit->SetFont(font);
    // Black like the slider's labels, whatever the theme gives a window without the focus.
    start->SetForegroundColour(*wxBLACK);
    quit->SetForegroundColour(*wxBLACK);
    start->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kStart); });
    quit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kQuit); });
    // Escape ends the launcher from wherever the focus is (closing the window does the
    // same); every other key is swallowed, Enter too: only a click starts a program.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
      if (e.GetKeyCode() == WXK_ESCAPE) EndModal(kEscape);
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

  int Position() const { return m_slider->Position(); }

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
  StopSlider* m_slider = nullptr;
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
