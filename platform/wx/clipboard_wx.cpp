// Images on the clipboard, as plain 32-bit pixels.
#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include <cstdint>

#include "dialog_module.h"
#include "wx_start.h"

namespace plat::wxdlg {

namespace {
// The toolkit hands pictures over the clipboard as PNG.
bool StartClipboard() {
  if (!EnsureWx()) return false;
  // The handler list is global to the toolkit, so the lookup prevents adding a second PNG handler
  // on later calls.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  return true;
}
}  // namespace

// Meant for two calls: with null pixels it reports only the size, then the caller passes a buffer.
// The count is in pixels, not bytes, so a 3 by 2 image needs 6.
bool GetClipboardImage(int* width, int* height, unsigned* pixels, std::size_t count) {
  if (!StartClipboard() || !wxTheClipboard->Open()) return false;
  wxBitmapDataObject data;
  const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
  // The picture is already held in data, so the clipboard can be closed before the conversion,
  // whether or not the read worked.
  wxTheClipboard->Close();
  if (!got || !data.GetBitmap().IsOk()) return false;
  const wxImage image = data.GetBitmap().ConvertToImage();
  *width = image.GetWidth();
  *height = image.GetHeight();
  if (!pixels) return true;
  const std::size_t n = static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height);
  // Width and height are already set here, so a caller whose buffer is too small learns the size
  // needed.
  if (count < n) return false;
  const unsigned char* rgb = image.GetData();
  const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
  // Packs alpha, red, green and blue from the top byte down, opaque when the image has no alpha:
  // 16, 32, 48 becomes 0xFF102030.
  for (std::size_t i = 0; i < n; ++i)
    pixels[i] = (alpha ? unsigned{alpha[i]} << 24 : 0xFF000000u) | unsigned{rgb[3 * i]} << 16 |
                unsigned{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  return true;
}

bool SetClipboardImage(int width, int height, const unsigned* pixels) {
  if (width <= 0 || height <= 0 || !pixels || !StartClipboard()) return false;
  // The false skips clearing the pixels, since the loop writes every byte.
  wxImage image(width, height, false);
  unsigned char* rgb = image.GetData();
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < n; ++i) {
    // The top byte is dropped, so transparency is not carried over.
    rgb[3 * i] = static_cast<unsigned char>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<unsigned char>(pixels[i]);
  }
  if (!wxTheClipboard->Open()) return false;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  const bool set = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
  wxTheClipboard->Close();
  return set;
}

}  // namespace plat::wxdlg
