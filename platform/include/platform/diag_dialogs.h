// The diagnostics' dialogs, shown through the dialogs' module: the assertion dialog, the
// two bug-report dialogs and the object tree. Each gives kDialogUnavailable when there is
// no display or the module cannot show it; the caller then takes its unattended path.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/win_types.h"

namespace plat PLATFORM_API {

constexpr int kDialogUnavailable = -2;

struct AssertDialog {
  std::string expression, description, lastError, application, source, modified;
  // Tool tips of the icon, Abort, Save to disk, Debug, Ignore and Send Mail.
  std::string tips[6];
  std::function<void()> objectTree;       // Debug with Shift held
  std::function<void(HWND)> sendMail;     // given the assertion dialog as the owner;
  std::function<void(HWND)> saveReport;   // an empty one disables its button
};

// Modal until Abort (0), Debug (1) or Ignore (-1). $ZEMBRA_DIALOG_PRESS (a comma-separated
// list of abort, debug, shift-debug, ignore, escape) presses those buttons by itself,
// one after another, for unattended runs.
int ShowAssertDialog(const AssertDialog& dialog);

// Send: (dialog, address, comment) -> true to close, false to stay with the focus on the
// address. Returns 1 closed by a send, 0 cancelled.
using SendAction = std::function<bool(HWND, const std::string&, const std::string&)>;
int ShowSendMailDialog(HWND parent, const std::vector<std::string>& addresses, int selection,
                       const SendAction& send);

// Save: (dialog, file name, comment) -> true to close, false to stay with the focus on
// the file name. Returns 1 closed by a save, 0 cancelled.
using SaveAction = std::function<bool(HWND, const std::string&, const std::string&)>;
int ShowSaveReportDialog(HWND parent, const std::string& fileName, const SaveAction& save);

struct ObjectTreeItem {
  int depth = 0;  // 0 below the root
  std::string name, details;
};

// Modal until Cancel (2); `dump` runs for the Dump button. With $ZEMBRA_DIALOG_PRESS
// set, it closes by itself.
int ShowObjectTreeDialog(const std::vector<ObjectTreeItem>& items, const std::function<void()>& dump);

}  // namespace plat
