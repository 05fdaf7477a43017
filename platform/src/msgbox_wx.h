// wxWidgets side of the message boxes.
#pragma once
#include "platform/win_types.h"

namespace plat::detail {
// True when a display can be reached ($DISPLAY or $WAYLAND_DISPLAY).
bool DisplayAvailable();
// Shows the box as a modal wxWidgets dialog; false when wxWidgets could not start.
bool ShowWxMessageBox(const char* text, const char* caption, UINT type, int& result);
// Starts wxWidgets once for programs that have no wxApp of their own.
bool EnsureWx();
}  // namespace plat::detail
