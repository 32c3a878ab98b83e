#include "platform/image.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/error_boundary.h"
#include "platform/qt/native.h"

namespace {

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // paintEvent covers every pixel of the box itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    platform::Guarded([&] {
      QPainter painter(this);
      painter.fillRect(event->rect(), palette().color(backgroundRole()));
      auto* image = dynamic_cast<TImage*>(platform::qt::ControlOf(this));
      if (image == nullptr || image->Picture().Empty()) return;
      const platform::Bitmap& bitmap = image->Picture().Graphic()->Bitmap();
      if (bitmap.Empty()) return;
      // The bitmap is kept by the picture; the image only wraps its pixels.
      const QImage shown(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                         bitmap.width * 4, QImage::Format_ARGB32);
      painter.drawImage(QPoint(0, 0), shown);
    });
  }
};

std::unique_ptr<TControl::Impl> MakeImage(TForm& owner, const platform::ControlDescription& description) {
  auto* image = new ImageWidget(owner.GetImpl().control_area);
  image->setGeometry(description.left, description.top, description.width, description.height);
  return std::make_unique<TControl::Impl>(TControl::Impl{image});
}

}  // namespace

TImage::TImage(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeImage(owner, description)) {
  picture_.LoadFromTaggedData(description.picture);
}
