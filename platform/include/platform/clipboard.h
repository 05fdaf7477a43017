// Pictures on the clipboard, through the dialogs' module.
#pragma once
#include <vector>

#include "platform/api.h"

namespace plat PLATFORM_API {

// The clipboard's picture as 0x00RRGGBB pixels, rows from the top; false when it holds
// none, it cannot be opened, or there is no display.
bool GetClipboardImage(int& width, int& height, std::vector<unsigned>& pixels);
// Puts a picture of 0x00RRGGBB pixels, rows from the top, on the clipboard.
bool SetClipboardImage(int width, int height, const std::vector<unsigned>& pixels);

}  // namespace plat
