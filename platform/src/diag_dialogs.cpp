// The diagnostics' dialogs over the dialogs' module: std::function callers turned into
// the module's C callbacks.
#include "platform/diag_dialogs.h"

#include <cstdlib>

#include "dialog_module.h"

namespace plat {

namespace {

// Null without a display, so each dialog below answers kDialogUnavailable before the module, and
// GTK with it, is loaded.
const ZembraDialogTable* ShowableDialogs() {
  return detail::DisplayAvailable() ? detail::Dialogs() : nullptr;
}

HWND AsWindow(void* dialog) { return static_cast<HWND>(dialog); }

// The unattended presses of $ZEMBRA_DIALOG_PRESS; empty for a person at the screen.
const char* Presses() {
  // The text belongs to the environment and is not freed; a variable set to nothing counts as
  // unset.
  const char* presses = std::getenv("ZEMBRA_DIALOG_PRESS");
  return presses && *presses ? presses : nullptr;
}

constexpr int kPressAfterMs = 300;

}  // namespace

// Fills the module's C struct from dialog and blocks until the box closes. The struct holds only
// borrowed pointers, to the strings and to dialog itself as the callbacks' context, so dialog must
// stay alive and unchanged until entry() returns.
int ShowAssertDialog(const AssertDialog& dialog) {
  const ZembraDialogTable* table = ShowableDialogs();
  auto entry = ZEMBRA_DIALOG_ENTRY(table, assert_dialog);
  if (!entry) return kDialogUnavailable;
  ZembraAssertDialog spec{};
  spec.expression = dialog.expression.c_str();
  spec.description = dialog.description.c_str();
  spec.lastError = dialog.lastError.c_str();
  spec.application = dialog.application.c_str();
  spec.source = dialog.source.c_str();
  spec.modified = dialog.modified.c_str();
  for (int i = 0; i < 6; ++i) spec.tips[i] = dialog.tips[i].c_str();
  spec.context = const_cast<AssertDialog*>(&dialog);
  // Each callback is set only when its std::function holds something. Null tells the module to
  // disable the button; a lambda set regardless would call an empty function and throw.
  if (dialog.objectTree)
    spec.objectTree = [](void* context) { static_cast<AssertDialog*>(context)->objectTree(); };
  if (dialog.sendMail)
    spec.sendMail = [](void* context, void* owner) { static_cast<AssertDialog*>(context)->sendMail(AsWindow(owner)); };
  if (dialog.saveReport)
    spec.saveReport = [](void* context, void* owner) {
      static_cast<AssertDialog*>(context)->saveReport(AsWindow(owner));
    };
  spec.presses = Presses();
  spec.pressAfterMs = spec.presses ? kPressAfterMs : 0;
  const int result = entry(&spec);
  // Here -1 is a real answer, Ignore, so only values below it, such as -2 when wxWidgets could not
  // start, mean unavailable.
  return result < -1 ? kDialogUnavailable : result;
}

int ShowSendMailDialog(HWND parent, const std::vector<std::string>& addresses, int selection,
                       const SendAction& send) {
  const ZembraDialogTable* table = ShowableDialogs();
  auto entry = ZEMBRA_DIALOG_ENTRY(table, send_mail_dialog);
  if (!entry) return kDialogUnavailable;
  // texts must outlive the call: spec points at its array, and the array at the strings in
  // addresses.
  std::vector<const char*> texts;
  for (const std::string& a : addresses) texts.push_back(a.c_str());
  // A true from send becomes 0, which closes the dialog, and false becomes 1, which keeps it open
  // for another try.
  ZembraSendMailDialog spec{texts.data(), texts.size(), selection, const_cast<SendAction*>(&send),
                            [](void* context, void* dialog, const char* address, const char* comment) {
                              return (*static_cast<SendAction*>(context))(AsWindow(dialog), address, comment) ? 0
                                                                                                               : 1;
                            }};
  const int result = entry(&spec, parent);
  return result < 0 ? kDialogUnavailable : result;
}

int ShowSaveReportDialog(HWND parent, const std::string& fileName, const SaveAction& save) {
  const ZembraDialogTable* table = ShowableDialogs();
  auto entry = ZEMBRA_DIALOG_ENTRY(table, save_report_dialog);
  if (!entry) return kDialogUnavailable;
  ZembraSaveReportDialog spec{fileName.c_str(), const_cast<SaveAction*>(&save),
                              [](void* context, void* dialog, const char* name, const char* comment) {
                                return (*static_cast<SaveAction*>(context))(AsWindow(dialog), name, comment) ? 0 : 1;
                              }};
  const int result = entry(&spec, parent);
  return result < 0 ? kDialogUnavailable : result;
}

int ShowObjectTreeDialog(const std::vector<ObjectTreeItem>& items, const std::function<void()>& dump) {
  const ZembraDialogTable* table = ShowableDialogs();
  auto entry = ZEMBRA_DIALOG_ENTRY(table, object_tree_dialog);
  if (!entry) return kDialogUnavailable;
  std::vector<ZembraObjectTreeItem> rows;
  // The rows borrow the names and details of items, which must not change while the tree is shown.
  for (const ObjectTreeItem& item : items) rows.push_back({item.depth, item.name.c_str(), item.details.c_str()});
  // dump is passed even when empty, so the lambda tests it at the press. Any non-empty
  // $ZEMBRA_DIALOG_PRESS closes the tree by itself after 300 ms, whatever buttons it names.
  ZembraObjectTreeDialog spec{rows.data(), rows.size(), const_cast<std::function<void()>*>(&dump),
                              [](void* context) {
                                auto* action = static_cast<std::function<void()>*>(context);
                                if (*action) (*action)();
                              },
                              Presses() ? kPressAfterMs : 0};
  const int result = entry(&spec);
  return result < 0 ? kDialogUnavailable : result;
}

}  // namespace plat
