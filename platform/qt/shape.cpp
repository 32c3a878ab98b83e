#include "platform/shape.h"

#include <QPainter>
#include <QWidget>

#include "platform/qt/colors.h"
#include "platform/qt/native.h"

namespace {

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QWidget* parent, const QColor& fill) : QWidget(parent), fill_(fill) {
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
    painter.setBrush(fill_);
    // A one-pixel pen on a rectangle of w - 1 by h - 1 covers exactly the
    // box's outermost pixels.
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
  }

 private:
  QColor fill_;
};

std::unique_ptr<TControl::Impl> MakeShape(TForm& owner, const platform::ControlDescription& description) {
  const QColor fill = description.color ? platform::qt::ToQColor(*description.color) : QColor(Qt::white);
  auto* shape = new ShapeWidget(owner.GetImpl().control_area, fill);
  shape->setGeometry(description.left, description.top, description.width, description.height);
  return std::make_unique<TControl::Impl>(TControl::Impl{shape});
}

}  // namespace

TShape::TShape(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeShape(owner, description)) {}
