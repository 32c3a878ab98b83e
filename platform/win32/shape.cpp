#include "platform/shape.h"

#include "platform/win32/native.h"
#include "platform/win32/palette.h"

namespace {

// A one-pixel black pen round a solid fill: GDI's Rectangle draws the pen
// on the box's outermost pixels.
void PaintShape(const TForm& form, const TControl::Impl& shape, HDC dc, int x, int y) {
  const Rgb fill = shape.color ? platform::ResolveColor(*shape.color) : Rgb{255, 255, 255};
  HPEN pen = CreatePen(PS_SOLID, 1, platform::win32::PaintColor(form, RGB(0, 0, 0)));
  HBRUSH brush = CreateSolidBrush(platform::win32::PaintColor(form, RGB(fill.red, fill.green, fill.blue)));
  HGDIOBJ previous_pen = SelectObject(dc, pen);
  HGDIOBJ previous_brush = SelectObject(dc, brush);
  Rectangle(dc, x, y, x + shape.bounds.width, y + shape.bounds.height);
  SelectObject(dc, previous_brush);
  SelectObject(dc, previous_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

std::unique_ptr<TControl::Impl> MakeShape(TForm& owner, const platform::ControlDescription& description) {
  auto impl = std::make_unique<TControl::Impl>();
  impl->bounds = {description.left, description.top, description.width, description.height};
  impl->color = description.color;
  const TControl::Impl* shape = impl.get();
  impl->paint = [&owner, shape](HDC dc, int x, int y) { PaintShape(owner, *shape, dc, x, y); };
  return impl;
}

}  // namespace

TShape::TShape(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeShape(owner, description)) {}
