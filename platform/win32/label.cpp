#include "platform/label.h"

#include "platform/label_colors.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/palette.h"
#include "platform/win32/wide_text.h"

namespace {

// Fills the label's rectangle with its colour (the window's where it has
// none of its own) and draws the caption over it in the window's font, in
// the colours the scheme gives it now (platform/label_colors.h).
void PaintLabel(const TLabel& control, HDC dc, int x, int y) {
  const TForm& form = control.Owner();
  const TForm::Impl& window = form.GetImpl();
  const TControl::Impl& label = control.GetImpl();
  COLORREF ground = window.color;
  COLORREF text = window.text_color;
  if (label.color) {
    const platform::LabelColors colors = platform::CurrentLabelColors(control);
    ground = RGB(colors.ground.red, colors.ground.green, colors.ground.blue);
    text = RGB(colors.text.red, colors.text.green, colors.text.blue);
  }
  const RECT box{x, y, x + label.bounds.width, y + label.bounds.height};
  HGDIOBJ previous = SelectObject(dc, window.font);
  SetBkColor(dc, platform::win32::PaintColor(form, ground));
  SetTextColor(dc, platform::win32::PaintColor(form, text));
  SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  ExtTextOutW(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &box, label.caption.data(), static_cast<UINT>(label.caption.size()),
              nullptr);
  SelectObject(dc, previous);
}

// As large as the caption drawn in the window's font, from the same corner.
platform::Rect CaptionBounds(const TForm& form, int left, int top, const std::wstring& caption) {
  const SIZE size = platform::win32::TextSize(form.GetImpl().font, caption);
  return {left, top, static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

std::unique_ptr<TControl::Impl> MakeLabel(TForm& owner, const platform::ControlDescription& description) {
  auto impl = std::make_unique<TControl::Impl>();
  impl->caption = platform::win32::Widen(description.text);
  impl->color = description.color;
  impl->bounds = CaptionBounds(owner, description.left, description.top, impl->caption);
  return impl;
}

}  // namespace

TLabel::TLabel(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeLabel(owner, description)) {
  GetImpl().paint = [this](HDC dc, int x, int y) { PaintLabel(*this, dc, x, y); };
}

void TLabel::SetCaption(std::string_view caption) {
  Impl& label = GetImpl();
  label.caption = platform::win32::Widen(caption);
  const platform::Rect bounds = BoundsRect();
  // Repainted even when the size stays.
  platform::win32::BoundsChanged(*this, bounds);
  SetBoundsRect(CaptionBounds(Owner(), bounds.left, bounds.top, label.caption));
}
