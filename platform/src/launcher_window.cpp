/*
 * Asks the dialog module to show the launcher window and turns its numeric answer into a
 * LauncherAction; without a display, a module or a launcher entry, the answer is kUnavailable.
 */
#include "platform/launcher_window.h"

#include <cstddef>

#include "dialog_module.h"

namespace plat {

LauncherAction ShowLauncherWindow(const LauncherWindow& window, int& position) {
  // Set before any return, so the caller has a usable position even when no window is shown.
  position = window.position;
  if (!detail::DisplayAvailable()) return LauncherAction::kUnavailable;
  const ZembraDialogTable* table = detail::Dialogs();
  // The entry is read only when the table's stated size covers all of it, so a shorter table is
  // not read past its end.
  if (!table || table->size < offsetof(ZembraDialogTable, launcher_window) + sizeof table->launcher_window ||
      !table->launcher_window)
    return LauncherAction::kUnavailable;
  const ZembraLauncherWindow spec{window.picture.c_str(),
                                  window.startLabel.c_str(),
                                  window.quitLabel.c_str(),
                                  {window.trackLabels[0].c_str(), window.trackLabels[1].c_str(),
                                   window.trackLabels[2].c_str()},
                                  window.position,
                                  window.pressAfterMs,
                                  window.press};
  const int result = table->launcher_window(&spec, &position);
  if (result < 0) return LauncherAction::kUnavailable;
  return static_cast<LauncherAction>(result);
}

}  // namespace plat
