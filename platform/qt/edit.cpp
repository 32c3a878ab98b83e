#include "platform/edit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include "platform/form_layout.h"
#include "platform/qt/colors.h"
#include "platform/qt/entry_field.h"
#include "platform/qt/native.h"

namespace {

using platform::qt::EntryField;

class EditWidget : public EntryField {
 public:
  EditWidget(QWidget* parent, const TColor& field) : EntryField(parent), field_(field) {
    ApplyColors();
    AdjustHeight();
  }

 protected:
  void focusInEvent(QFocusEvent* event) override {
    ShowSelection(true);
    EntryField::focusInEvent(event);
  }

  void focusOutEvent(QFocusEvent* event) override {
    EntryField::focusOutEvent(event);
    // The field's own context menu, or any popup, leaves the selection in
    // sight, as in the toolkit's own line edit: it is what the menu acts on.
    if (event->reason() != Qt::PopupFocusReason) ShowSelection(false);
  }

  void changeEvent(QEvent* event) override {
    EntryField::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustHeight();
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange) ApplyColors();
    return EntryField::event(event);
  }

 private:
  // The field and its text in the current scheme's colours, the selection
  // shown only while the field has the focus.
  void ApplyColors() {
    // Only these two are the field's own; the rest it inherits.
    QPalette colours;
    colours.setColor(QPalette::Base, platform::qt::ToQColor(field_));
    colours.setColor(QPalette::Text, platform::qt::ToQColor(clWindowText));
    setPalette(colours);
    ShowSelection(hasFocus());
  }

  void AdjustHeight() {
    const int height = platform::EditHeight(QFontMetrics(font()).height());
    if (this->height() != height) resize(width(), height);
  }

  // A selection kept while the field is unfocused (the window lost the focus
  // to a dialog, say) is painted in the field's own colours, that is not at
  // all.
  void ShowSelection(bool shown) {
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
      if (shown) {
        colours.setColor(group, QPalette::Highlight, QGuiApplication::palette().color(group, QPalette::Highlight));
        colours.setColor(group, QPalette::HighlightedText,
                         QGuiApplication::palette().color(group, QPalette::HighlightedText));
      } else {
        colours.setColor(group, QPalette::Highlight, colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText, colours.color(group, QPalette::Text));
      }
    }
    setPalette(colours);
  }

  TColor field_;
};

std::unique_ptr<TControl::Impl> MakeEdit(TForm& owner, const platform::ControlDescription& description) {
  auto* edit = new EditWidget(owner.GetImpl().control_area, description.color.value_or(clWindow));
  edit->SetText(QString::fromStdString(description.text));
  if (description.latin_input) {
    edit->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
  }
  edit->setGeometry(description.left, description.top, description.width, edit->height());
  return std::make_unique<TControl::Impl>(TControl::Impl{edit});
}

EntryField* Field(const TControl& control) { return static_cast<EntryField*>(platform::qt::Widget(control)); }

}  // namespace

TEdit::TEdit(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeEdit(owner, description)) {}

std::string TEdit::Text() const { return Field(*this)->Text().toStdString(); }

void TEdit::SetText(std::string_view text) {
  Field(*this)->SetText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TEdit::SelectedText() const { return Field(*this)->SelectedText().toStdString(); }

void TEdit::SelectAll() { Field(*this)->SelectAll(); }
