#include "platform/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "platform/qt/colors.h"
#include "platform/qt/native.h"

namespace {

class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
  }

  void SetCaption(const QString& caption) {
    setText(caption);
    AdjustBounds();
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustBounds();
  }

 private:
  // As large as the caption drawn in the label's font, from the same corner.
  void AdjustBounds() {
    const QFontMetrics metrics(font());
    const QSize size(metrics.horizontalAdvance(text()), metrics.height());
    if (this->size() != size) resize(size);
  }
};

std::unique_ptr<TControl::Impl> MakeLabel(TForm& owner, const platform::ControlDescription& description) {
  auto* label = new LabelWidget(owner.GetImpl().control_area);
  label->move(description.left, description.top);
  // Without a colour of its own the label inherits its window's.
  if (description.color) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, platform::qt::ToQColor(*description.color));
    label->setPalette(colours);
  }
  label->SetCaption(QString::fromStdString(description.text));
  return std::make_unique<TControl::Impl>(TControl::Impl{label});
}

LabelWidget* Widget(const TLabel& label) { return static_cast<LabelWidget*>(platform::qt::Widget(label)); }

}  // namespace

TLabel::TLabel(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeLabel(owner, description)) {}

std::string TLabel::Caption() const { return Widget(*this)->text().toStdString(); }

void TLabel::SetCaption(std::string_view caption) {
  Widget(*this)->SetCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}
