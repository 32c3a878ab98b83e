#include "platform/button.h"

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
