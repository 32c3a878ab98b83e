#include "platform/shape.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/qt/colors.h"
#include "platform/qt/native.h"

namespace {

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QWidget* parent, const TColor& fill) : QWidget(parent), fill_(fill) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(platform::qt::ToQColor(fill_));
    // A one-pixel pen on a rectangle of w - 1 by h - 1 covers exactly the
    // box's outermost pixels.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
  }

 protected:
  bool event(QEvent* event) override {
    // A fill of a system colour follows the scheme.
    if (event->type() == QEvent::ApplicationPaletteChange) update();
    return QWidget::event(event);
  }

 private:
  TColor fill_;
};

std::unique_ptr<TControl::Impl> MakeShape(TForm& owner, const platform::ControlDescription& description) {
  auto* shape = new ShapeWidget(owner.GetImpl().control_area, description.color.value_or(TColor{Rgb{255, 255, 255}}));
  shape->setGeometry(description.left, description.top, description.width, description.height);
  return std::make_unique<TControl::Impl>(TControl::Impl{shape});
}

}  // namespace

TShape::TShape(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeShape(owner, description)) {}
