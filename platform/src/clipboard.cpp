#include "platform/clipboard.h"

#include <cstddef>

#include "dialog_module.h"

namespace plat {

namespace {
// Pictures larger than this are not taken from the clipboard.
constexpr std::size_t kMostPixels = std::size_t{1} << 26;

const ZembraDialogTable* ClipboardDialogs() { return detail::DisplayAvailable() ? detail::Dialogs() : nullptr; }
}  // namespace

bool GetClipboardImage(int& width, int& height, std::vector<unsigned>& pixels) {
  auto entry = ZEMBRA_DIALOG_ENTRY(ClipboardDialogs(), clipboard_get_image);
  int w = 0, h = 0;
  if (!entry || !entry(&w, &h, nullptr, 0) || w <= 0 || h <= 0) return false;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (count > kMostPixels) return false;
  pixels.assign(count, 0);
  int w2 = 0, h2 = 0;
  // The clipboard may change between the two calls: the size must still be the same.
  if (!entry(&w2, &h2, pixels.data(), count) || w2 != w || h2 != h) return false;
  for (unsigned& p : pixels) p &= 0xFFFFFFu;
  width = w;
  height = h;
  return true;
}

bool SetClipboardImage(int width, int height, const std::vector<unsigned>& pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  auto entry = ZEMBRA_DIALOG_ENTRY(ClipboardDialogs(), clipboard_set_image);
  return entry && entry(width, height, pixels.data());
}

}  // namespace plat
