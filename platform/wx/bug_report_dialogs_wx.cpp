// The two ways to hand in a bug report: the send-mail dialog and the save-report dialog.
// What a send or a save does is the caller's; these only collect the texts.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

namespace {

constexpr const char* kCommentLabel = "Please, enter information which may help with reproducing this bug:";
enum { kOk = 1, kCancel = 2, kFile = 1003, kBrowse = 1004, kAddress = 1012, kComment = 1013 };

// The comment as it shows: each line wrapped where the control wraps it (at a space
// that ends a word, or inside a word longer than the line), the wrapped lines ended by
// CR CR LF and the typed line ends kept as they are.
std::string VisibleLines(wxTextCtrl* edit) {
  wxClientDC dc(edit);
  dc.SetFont(edit->GetFont());
  // The text area: the client area less the scroll bar and the text's margins.
  const int room = std::max(edit->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, edit) -
                                2 * dc.GetCharWidth(),
                            dc.GetCharWidth());
  const wxString text = edit->GetValue();
  wxString out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == wxString::npos) end = text.size();
    wxString line = text.substr(start, end - start);
    while (dc.GetTextExtent(line).GetWidth() > room) {
      // The longest head that fits, cut after its last space when it has one.
      size_t fit = 1;
      while (fit < line.size() && dc.GetTextExtent(line.substr(0, fit + 1)).GetWidth() <= room) ++fit;
      const size_t space = line.substr(0, fit + 1).find_last_of(' ');
      const size_t cut = space != wxString::npos && space > 0 ? space + 1 : fit;
      out += line.substr(0, cut) + "\r\r\n";
      line = line.substr(cut);
    }
    out += line;
    if (end == text.size()) break;
    out += '\n';
    start = end + 1;
  }
  return std::string(out.ToUTF8().data());
}

// A modal dialog of the bug report: laid out in dialog units, Cancel and Escape end it with 0.
class ReportDialog : public wxDialog {
 protected:
  ReportDialog(void* parent, const char* caption, int width, int height)
      : wxDialog(OwnWindow(parent), wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP) {
    SetClientSize(DialogSize(this, width, height));
    SetEscapeId(kCancel);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(0); });
  }
  void Label(const char* text, int x, int y) {
    new wxStaticText(this, wxID_ANY, text, DialogPoint(this, x, y + 2));
  }
  wxTextCtrl* Comment(int x, int y, int width, int height) {
    return new wxTextCtrl(this, kComment, "", DialogPoint(this, x, y), DialogSize(this, width, height),
                          wxTE_MULTILINE | wxVSCROLL);
  }
  // The default button (id 1) with its label and Cancel (id 2) beside it.
  wxButton* Buttons(const char* okLabel, int x, int y) {
    auto* ok = new wxButton(this, kOk, okLabel, DialogPoint(this, x, y), DialogSize(this, 50, 14));
    auto* cancel = new wxButton(this, kCancel, "Cancel", DialogPoint(this, x + 61, y), DialogSize(this, 50, 14));
    ok->SetDefault();
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(0); });
    return ok;
  }
  static std::string Utf8(const wxString& text) { return std::string(text.ToUTF8().data()); }
};

class SendMailDialogWx : public ReportDialog {
 public:
  SendMailDialogWx(const ZembraSendMailDialog& spec, void* parent)
      : ReportDialog(parent, "Send bug report", 231, 185) {
    Label("Send to:", 8, 16);
    wxArrayString entries;
    for (std::size_t i = 0; i < spec.count; ++i) entries.Add(wxString::FromUTF8(spec.addresses[i]));
    m_address = new wxComboBox(this, kAddress, "", DialogPoint(this, 77, 14), DialogSize(this, 147, 14), entries,
                               wxCB_DROPDOWN);
    if (spec.selection >= 0 && static_cast<std::size_t>(spec.selection) < spec.count)
      m_address->SetSelection(spec.selection);
    Label(kCommentLabel, 8, 36);
    m_comment = Comment(7, 49, 217, 109);
    wxButton* send = Buttons("&Send", 59, 164);
    send->Bind(wxEVT_BUTTON, [this, &spec](wxCommandEvent&) {
      const std::string address = Utf8(m_address->GetValue());
      if (address.empty()) return;
      if (spec.send(spec.context, this, address.c_str(), Utf8(m_comment->GetValue()).c_str()) == 0)
        EndModal(1);
      else
        m_address->SetFocus();
    });
    CentreOnParent();
  }

 private:
  wxComboBox* m_address = nullptr;
  wxTextCtrl* m_comment = nullptr;
};

class SaveReportDialogWx : public ReportDialog {
 public:
  SaveReportDialogWx(const ZembraSaveReportDialog& spec, void* parent)
      : ReportDialog(parent, "Save bug report", 244, 190) {
    Label("Save to:", 8, 16);
    m_file = new wxTextCtrl(this, kFile, wxString::FromUTF8(spec.fileName), DialogPoint(this, 39, 15),
                            DialogSize(this, 141, 14));
    auto* browse = new wxButton(this, kBrowse, "&Browse...", DialogPoint(this, 187, 15), DialogSize(this, 50, 14));
    Label(kCommentLabel, 8, 34);
    m_comment = Comment(7, 48, 230, 109);
    wxButton* save = Buttons("&Save", 65, 168);
    save->Enable(!m_file->IsEmpty());
    m_file->Bind(wxEVT_TEXT, [this, save](wxCommandEvent&) { save->Enable(!m_file->IsEmpty()); });
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(); });
    save->Bind(wxEVT_BUTTON, [this, &spec](wxCommandEvent&) {
      const std::string name = Utf8(m_file->GetValue());
      if (name.empty()) return;
      if (spec.save(spec.context, this, name.c_str(), VisibleLines(m_comment).c_str()) == 0)
        EndModal(1);
      else
        m_file->SetFocus();
    });
    CentreOnParent();
  }

 private:
  void Browse() {
    const wxFileName current(m_file->GetValue());
    wxFileDialog chooser(this, wxFileSelectorPromptStr, current.GetPath(), current.GetFullName(),
                         "Bug report files (*.bug)|*.bug", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() == wxID_OK) m_file->SetValue(chooser.GetPath());
  }

  wxTextCtrl* m_file = nullptr;
  wxTextCtrl* m_comment = nullptr;
};

}  // namespace

int ShowSendMailDialog(const ZembraSendMailDialog* dialog, void* parent) {
  if (!dialog || !EnsureWx()) return -1;
  SendMailDialogWx box(*dialog, parent);
  return box.ShowModal() == 1 ? 1 : 0;
}

int ShowSaveReportDialog(const ZembraSaveReportDialog* dialog, void* parent) {
  if (!dialog || !EnsureWx()) return -1;
  SaveReportDialogWx box(*dialog, parent);
  return box.ShowModal() == 1 ? 1 : 0;
}

}  // namespace plat::wxdlg
