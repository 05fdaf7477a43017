// The object tree: the live engine objects as the caller listed them, the selected one's
// details in a fixed-pitch font, and Dump.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <vector>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

namespace {

enum { kTree = 1030, kDetails = 1031, kDump = 1002, kCancel = 2 };

// Ties a tree item to its entry in the caller's array. The tree control owns it and deletes it
// with the item.
class ItemIndex : public wxTreeItemData {
 public:
  explicit ItemIndex(std::size_t index) : m_index(index) {}
  std::size_t m_index;
};

class ObjectTreeDialogWx : public wxDialog {
 public:
  explicit ObjectTreeDialogWx(const ZembraObjectTreeDialog& spec)
      : wxDialog(nullptr, wxID_ANY, "QEL Diagnostics", wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
        m_spec(spec),
        m_timer(this) {
    SetClientSize(DialogSize(this, 422, 233));
    m_tree = new wxTreeCtrl(this, kTree, DialogPoint(this, 5, 7), DialogSize(this, 137, 198),
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_SUNKEN);
    m_details = new wxTextCtrl(this, kDetails, "", DialogPoint(this, 145, 7), DialogSize(this, 270, 198),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    m_details->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    auto* dump = new wxButton(this, kDump, "Dump", DialogPoint(this, 7, 212), DialogSize(this, 50, 14));
    auto* cancel = new wxButton(this, kCancel, "Cancel", DialogPoint(this, 365, 212), DialogSize(this, 50, 14));
    // Escape acts as a press of this button, so it ends in the same EndModal as the others.
    SetEscapeId(kCancel);
    cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(kCancel); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(kCancel); });
    // Dump leaves the dialog open, so it can be pressed again.
    dump->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_spec.dump(m_spec.context); });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& e) { ShowDetails(e.GetItem()); });
    Fill();
    CentreOnScreen();
    if (spec.closeAfterMs > 0) {
      Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndModal(kCancel); });
      m_timer.StartOnce(spec.closeAfterMs);
    }
  }

 private:
  // The items come depth first: each goes under the last item one level up.
  void Fill() {
    // parents[d] is the item under which an entry of depth d goes; slot 0 is the hidden root. For
    // depths 0, 1, 1, 0 the list is cut to 1, 2, 2 and 1 entries before each append, so both
    // middle items land under the first and the last one is back at the top level.
    std::vector<wxTreeItemId> parents{m_tree->AddRoot("")};
    for (std::size_t i = 0; i < m_spec.count; ++i) {
      const ZembraObjectTreeItem& item = m_spec.items[i];
      const std::size_t depth = item.depth < 0 ? 0 : static_cast<std::size_t>(item.depth);
      // The cut drops the branches that ended. At least the root stays, as depth + 1 is 1 or more,
      // and an entry that skips a level goes under the item just before it.
      parents.resize(std::min(depth + 1, parents.size()));
      const wxTreeItemId id =
          m_tree->AppendItem(parents.back(), wxString::FromUTF8(item.name), -1, -1, new ItemIndex(i));
      parents.push_back(id);
    }
  }
  void ShowDetails(const wxTreeItemId& id) {
    // An invalid id, or an item without data such as the root, gives null here and empties the
    // details.
    auto* index = id.IsOk() ? static_cast<ItemIndex*>(m_tree->GetItemData(id)) : nullptr;
    m_details->SetValue(index ? wxString::FromUTF8(m_spec.items[index->m_index].details) : wxString());
  }

  // A reference, not a copy: the caller's struct, its items and their texts must stay alive and in
  // place until the dialog has closed, since details are read at each selection.
  const ZembraObjectTreeDialog& m_spec;
  wxTreeCtrl* m_tree = nullptr;
  wxTextCtrl* m_details = nullptr;
  wxTimer m_timer;
};

}  // namespace

// Blocks until the dialog closes. The result is -1 when there is no spec or wxWidgets cannot
// start, otherwise kCancel whichever way it was closed.
int ShowObjectTreeDialog(const ZembraObjectTreeDialog* dialog) {
  if (!dialog || !EnsureWx()) return -1;
  ObjectTreeDialogWx box(*dialog);
  box.ShowModal();
  return kCancel;
}

}  // namespace plat::wxdlg
