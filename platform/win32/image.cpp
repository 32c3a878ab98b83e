#include "platform/image.h"

#include "platform/win32/native.h"
#include "platform/win32/palette.h"

namespace {

// The box in the window's colour, then the picture at its own size in the
// box's top-left corner, cut at the box's edges.
void PaintImage(TImage& image, HDC dc, int x, int y) {
  TForm::Impl& form = image.Owner().GetImpl();
  const platform::Rect bounds = image.BoundsRect();
  const RECT box{x, y, x + bounds.width, y + bounds.height};
  SetBkColor(dc, platform::win32::PaintColor(image.Owner(), form.color));
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &box, L"", 0, nullptr);
  if (image.Picture().Empty()) return;
  const platform::Bitmap& bitmap = image.Picture().Graphic()->Bitmap();
  if (bitmap.Empty()) return;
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
