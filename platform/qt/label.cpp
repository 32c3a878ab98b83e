#include "platform/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "platform/label_colors.h"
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
    // A label that grew out of its box no longer takes the box's colours.
    ApplyColors();
  }

  // A label with a colour of its own paints in the colours the rule gives
  // it under the current scheme (platform/label_colors.h); the others take
  // their window's.
  void ApplyColors() {
    const auto* label = static_cast<const TLabel*>(platform::qt::ControlOf(this));
    if (label == nullptr || !label->Color()) return;
    const platform::LabelColors colors = platform::CurrentLabelColors(*label);
    QPalette colours;
    colours.setColor(QPalette::Window, platform::qt::ToQColor(colors.ground));
    colours.setColor(QPalette::WindowText, platform::qt::ToQColor(colors.text));
    setPalette(colours);
  }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustBounds();
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyColors();
    return QLabel::event(event);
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
  label->SetCaption(QString::fromStdString(description.text));
  return std::make_unique<TControl::Impl>(TControl::Impl{label});
}

LabelWidget* Widget(const TLabel& label) { return static_cast<LabelWidget*>(platform::qt::Widget(label)); }

}  // namespace

TLabel::TLabel(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeLabel(owner, description)) {
  // Its colours depend on what lies beneath it, known once it is a control of
  // its window.
  Widget(*this)->ApplyColors();
}

void TLabel::SetCaption(std::string_view caption) {
  Widget(*this)->SetCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}
