#include "platform/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/qt/native.h"

namespace {

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (auto* button = dynamic_cast<TButton*>(platform::qt::ControlOf(this))) button->Click();
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
      QPushButton::keyPressEvent(event);
      return;
    }
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // A plain button outside a dialog ignores Enter.
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
      case Qt::Key_Right:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Up:
        if (const TControl* button = platform::qt::ControlOf(this)) {
          const bool forward = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down;
          button->Owner().FocusNeighbour(*button, forward);
        }
        event->accept();
        return;
      default:
        QPushButton::keyPressEvent(event);
    }
  }
};

std::unique_ptr<TControl::Impl> MakeButton(TForm& owner, const platform::ControlDescription& description) {
  auto* button = new ButtonWidget(owner.GetImpl().control_area);
  button->setGeometry(description.left, description.top, description.width, description.height);
  button->setText(QString::fromStdString(description.text));
  return std::make_unique<TControl::Impl>(TControl::Impl{button});
}

}  // namespace

TButton::TButton(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeButton(owner, description)) {}
