#include "platform/win32/palette.h"

#include <algorithm>
#include <vector>

#include "platform/image.h"
#include "platform/win32/native.h"

namespace platform::win32 {
namespace {

COLORREF ToColorRef(const TColor& color) {
  const Rgb rgb = ResolveColor(color);
  return RGB(rgb.red, rgb.green, rgb.blue);
}

void Add(std::vector<COLORREF>& colours, COLORREF colour) {
  if (colours.size() < 256 && std::find(colours.begin(), colours.end(), colour) == colours.end()) {
    colours.push_back(colour);
  }
}

}  // namespace

HPALETTE MakeFormPalette(TForm& form) {
  const TForm::Impl& impl = form.GetImpl();
  std::vector<COLORREF> colours;
  // The form's own colours first: they must be there whatever the pictures
  // take.
  for (const COLORREF colour : {impl.color, impl.text_color, RGB(0, 0, 0), RGB(255, 255, 255)}) Add(colours, colour);
  for (const TControl* control : form.Controls()) {
    if (control->GetImpl().color) Add(colours, ToColorRef(*control->GetImpl().color));
  }
  for (TControl* control : form.Controls()) {
    auto* image = dynamic_cast<TImage*>(control);
    if (image == nullptr || image->Picture().Empty()) continue;
    for (const std::uint32_t pixel : image->Picture().Graphic()->Bitmap().pixels) {
      Add(colours, RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
      if (colours.size() == 256) break;
    }
  }
  std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    palette->palPalEntry[i] = {GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
  }
  return CreatePalette(palette);
}

COLORREF PaintColor(const TForm& form, COLORREF color) {
  return form.GetImpl().palettized ? PALETTERGB(GetRValue(color), GetGValue(color), GetBValue(color)) : color;
}

}  // namespace platform::win32
