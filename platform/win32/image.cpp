#include "platform/image.h"

#include <set>
#include <vector>

#include "platform/screen.h"
#include "platform/win32/native.h"

namespace {

// On a display of 256 colours or fewer the picture was decoded to at most
// 236 colours (platform/jpeg_decoder.h); a palette of exactly those lets the
// system show them rather than its 20 static ones.
HPALETTE PaletteOf(const platform::Bitmap& bitmap) {
  std::set<std::uint32_t> colours;
  for (const std::uint32_t pixel : bitmap.pixels) {
    colours.insert(pixel & 0xFFFFFF);
    if (colours.size() > 256) break;
  }
  std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = 0;
  for (const std::uint32_t colour : colours) {
    if (palette->palNumEntries == 256) break;
    PALETTEENTRY& entry = palette->palPalEntry[palette->palNumEntries++];
    entry = {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour), 0};
  }
  return CreatePalette(palette);
}

// The box in the window's colour, then the picture at its own size in the
// box's top-left corner, cut at the box's edges.
void PaintImage(TImage& image, HDC dc, int x, int y) {
  TForm::Impl& form = image.Owner().GetImpl();
  const platform::Rect bounds = image.BoundsRect();
  const RECT box{x, y, x + bounds.width, y + bounds.height};
  SetBkColor(dc, form.color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, L"", 0, nullptr);
  if (image.Picture().Empty()) return;
  const platform::Bitmap& bitmap = image.Picture().Graphic()->Bitmap();
  if (bitmap.Empty()) return;
  if (form.palette == nullptr && platform::ScreenBitsPerPixel() <= 8) {
    form.palette = PaletteOf(bitmap);
    if (form.palette != nullptr) {
      SelectPalette(dc, form.palette, FALSE);
      RealizePalette(dc);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = bitmap.width;
  info.bmiHeader.biHeight = -bitmap.height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(bitmap.width), static_cast<DWORD>(bitmap.height), 0, 0, 0,
                    static_cast<UINT>(bitmap.height), bitmap.pixels.data(), &info, DIB_RGB_COLORS);
  RestoreDC(dc, saved);
}

std::unique_ptr<TControl::Impl> MakeImage(const platform::ControlDescription& description) {
  auto impl = std::make_unique<TControl::Impl>();
  impl->bounds = {description.left, description.top, description.width, description.height};
  return impl;
}

}  // namespace

TImage::TImage(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeImage(description)) {
  picture_.LoadFromTaggedData(description.picture);
  GetImpl().paint = [this](HDC dc, int x, int y) { PaintImage(*this, dc, x, y); };
}
