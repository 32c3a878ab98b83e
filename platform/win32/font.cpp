#include "platform/win32/font.h"

#include "platform/win32/density.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {

HFONT CreateWindowFont(std::string_view name, int pixel_size) {
  const std::wstring face = Widen(name);
  LOGFONTW font{};
  font.lfHeight = -(pixel_size > 0 ? pixel_size : 1);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  HFONT created = CreateFontIndirectW(&font);
  return created != nullptr ? created : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int TextHeight(HFONT font) { return TextSize(font, L"0").cy; }

HFONT CreateMessageFont(int density) {
  LOGFONTW message{};
  if (MessageFontAt(density, message)) {
    if (HFONT font = CreateFontIndirectW(&message)) return font;
  }
  LOGFONTW fallback{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
  return CreateFontIndirectW(&fallback);
}

SIZE TextSize(HFONT font, std::wstring_view text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{0, 0};
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
  } else {
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

}  // namespace platform::win32
