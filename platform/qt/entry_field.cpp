#include "platform/qt/entry_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace platform::qt {
namespace {

// Room between the frame and the text, as a plain line edit leaves it.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// The stretch laid out for painting grows in steps up to this many
// characters; a field is never wider than that many of the narrowest.
constexpr qsizetype kLongestSlice = 16384;

// Whether `text` holds anything beyond Latin-1: letters that may run right
// to left, combine, or join into clusters of several.
bool BeyondLatin1(QStringView text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}
// Around the caret, what the input method is told of the text.
constexpr qsizetype kSurroundingText = 1024;

// As shown: line breaks, tabs and other control characters as spaces (a
// line edit shows one line), like the toolkit's own line edit.
QString DisplayForm(QStringView text) {
  QString shown = text.toString();
  for (QChar& c : shown) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != 0x09) || u == QChar::LineSeparator || u == QChar::ParagraphSeparator ||
        u == QChar::ObjectReplacementCharacter) {
      c = QChar(u' ');
    }
  }
  return shown;
}

// Asks only which kinds of data the clipboard offers: the text itself may be
// megabytes that another program would have to send over.
bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  return data != nullptr && data->hasText();
}

// A QString's UTF-16 units, as the model takes them.
std::u16string_view Units(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()),
                             static_cast<std::size_t>(text.size()));
}

QString MenuText(const char* text, QKeySequence::StandardKey key) {
  QString label = QCoreApplication::translate("QLineEdit", text);
  const QKeySequence shortcut(key);
  if (!shortcut.isEmpty()) label += u'\t' + shortcut.toString(QKeySequence::NativeText);
  return label;
}

}  // namespace

// ---------------------------------------------------------------------------
// Accessibility: the text, the caret and the selection, read on request.

class EntryFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit EntryFieldAccessible(EntryField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

  EntryField* Field() const { return static_cast<EntryField*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Field()->Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    return s;
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !Field()->HasSelectedText()) return;
    *start = static_cast<int>(Field()->SelectionStart());
    *end = *start + static_cast<int>(Field()->SelectedText().size());
  }
  int selectionCount() const override { return Field()->HasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { Field()->Deselect(); }
  void setSelection(int, int start, int end) override { Field()->SetSelection(start, end - start); }
  int cursorPosition() const override { return static_cast<int>(Field()->CursorPosition()); }
  void setCursorPosition(int position) override { Field()->SetCursorPosition(position); }
  QString text(int start, int end) const override { return Field()->TextView().mid(start, end - start).toString(); }
  // The unit that ends where the one at `offset` begins.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    int s = offset, e = offset;
    if (offset < characterCount()) Boundary(offset, type, &s, &e);
    *start = *end = -1;
    if (s <= 0) return QString();
    return Boundary(s - 1, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    int s = 0, e = 0;
    Boundary(offset, type, &s, &e);
    return Boundary(e, type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Boundary(offset, type, start, end);
  }
  int characterCount() const override { return static_cast<int>(Field()->TextView().size()); }
  QRect characterRect(int offset) const override { return Field()->CharacterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return static_cast<int>(Field()->OffsetAt(point)); }
  void scrollToSubstring(int start, int) override { Field()->SetCursorPosition(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return QString();
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    Field()->SetSelection(start, end - start);
    Field()->Insert(text);
  }

 private:
  // The character, word or whole line (the text) at an offset; words are
  // looked for in a stretch around it.
  QString Boundary(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const {
    const QStringView all = Field()->TextView();
    *start = *end = -1;
    if (offset < 0 || offset >= all.size()) return QString();
    if (type == QAccessible::CharBoundary) {
      *start = offset;
      *end = offset + 1;
      return all.mid(offset, 1).toString();
    }
    if (type == QAccessible::WordBoundary) {
      const qsizetype from = std::max<qsizetype>(0, offset - kSurroundingText);
      const qsizetype to = std::min<qsizetype>(all.size(), offset + kSurroundingText);
      QTextBoundaryFinder finder(QTextBoundaryFinder::Word, all.constData() + from, to - from);
      finder.setPosition(offset - from);
      const qsizetype word_start = finder.isAtBoundary() ? finder.position() : finder.toPreviousBoundary();
      finder.setPosition(offset - from);
      const qsizetype word_end = finder.toNextBoundary();
      *start = static_cast<int>(from + std::max<qsizetype>(0, word_start));
      *end = static_cast<int>(from + (word_end < 0 ? to - from : word_end));
      return all.mid(*start, *end - *start).toString();
    }
    *start = 0;
    *end = static_cast<int>(all.size());
    return all.toString();
  }
};

namespace {

QAccessibleInterface* EntryFieldAccessibleFactory(const QString&, QObject* object) {
  if (auto* field = qobject_cast<EntryField*>(object)) return new EntryFieldAccessible(field);
  return nullptr;
}

void NotifyAccessibility(QAccessibleEvent* event) {
  if (QAccessible::isActive()) QAccessible::updateAccessibility(event);
}

}  // namespace

// ---------------------------------------------------------------------------

EntryField::EntryField(QWidget* parent)
    : QWidget(parent), model_(SystemTextBreaks(), PastedLineBreaks::kKept, UndoHistory::kWhole) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(EntryFieldAccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
    if (hasFocus()) RestartBlinking();
  });
}

EntryField::~EntryField() = default;

QString EntryField::Text() const { return View().toString(); }

void EntryField::SetText(const QString& text) {
  // What was there goes only to accessibility tools, when any listen.
  std::u16string removed;
  if (QAccessible::isActive()) removed = model_.Text();
  model_.SetText(Units(text));
  NoteTextChange(TextChange{0, removed, model_.Text().size(), true});
}

void EntryField::SetCursorPosition(qsizetype position) { MoveCursor(position, false); }

QString EntryField::SelectedText() const { return QStringView(model_.SelectedText()).toString(); }

qsizetype EntryField::SelectionStart() const {
  return HasSelectedText() ? static_cast<qsizetype>(model_.SelectionStart()) : -1;
}

void EntryField::SetSelection(qsizetype start, qsizetype length) {
  start = std::clamp<qsizetype>(start, 0, Length());
  const qsizetype end = std::clamp<qsizetype>(start + length, 0, Length());
  Moved(model_.Select(static_cast<std::size_t>(start), static_cast<std::size_t>(end)));
}

void EntryField::SelectAll() { Moved(model_.SelectAll()); }

void EntryField::Deselect() { MoveCursor(Cursor(), false); }

void EntryField::Insert(const QString& text) { NoteTextChange(model_.Insert(Units(text))); }

void EntryField::Undo() { NoteTextChange(model_.Undo()); }

void EntryField::Redo() { NoteTextChange(model_.Redo()); }

void EntryField::Copy() const {
  if (HasSelectedText()) QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Clipboard);
}

void EntryField::Cut() {
  if (!HasSelectedText()) return;
  Copy();
  NoteTextChange(model_.DeleteSelection());
}

void EntryField::Paste() {
  const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  NoteTextChange(model_.Paste(Units(pasted)));
}

// ---------------------------------------------------------------------------
// Editing

void EntryField::NoteTextChange(const TextChange& change) {
  if (!change.changed) return;
  InvalidateSlice();
  EnsureCursorVisible();
  if (hasFocus()) RestartBlinking();
  update();
  if (QAccessible::isActive()) {
    const int position = static_cast<int>(change.position);
    if (!change.removed.empty()) {
      QAccessibleTextRemoveEvent event(this, position, QStringView(change.removed).toString());
      NotifyAccessibility(&event);
    }
    if (change.inserted > 0) {
      QAccessibleTextInsertEvent event(this, position,
                                       View().mid(position, static_cast<qsizetype>(change.inserted)).toString());
      NotifyAccessibility(&event);
    }
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(Cursor()));
    NotifyAccessibility(&cursor);
  }
  NotifyInputMethod();
}

void EntryField::MoveCursor(qsizetype position, bool extend_selection) {
  Moved(model_.MoveCaret(static_cast<std::size_t>(std::clamp<qsizetype>(position, 0, Length())), extend_selection));
}

void EntryField::Moved(bool moved) {
  EnsureCursorVisible();
  if (hasFocus()) RestartBlinking();
  if (!moved) return;
  update();
  if (QAccessible::isActive()) {
    QAccessibleTextSelectionEvent selection(this, static_cast<int>(model_.SelectionStart()),
                                            static_cast<int>(model_.SelectionEnd()));
    NotifyAccessibility(&selection);
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(Cursor()));
    NotifyAccessibility(&cursor);
  }
  NotifyInputMethod();
}

// Which typed text goes into the field: printable characters, formatting
// characters (ZWJ, direction marks), private-use ones; not what comes with
// Ctrl held (shortcuts), except AltGr (Ctrl+Alt) on keyboards that need it.
bool EntryField::IsAcceptableInput(const QKeyEvent* event) const {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.at(0);
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
  return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

bool EntryField::HandleEditKey(QKeyEvent* event) {
  const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
  if (is(QKeySequence::Undo)) {
    Undo();
  } else if (is(QKeySequence::Redo)) {
    Redo();
  } else if (is(QKeySequence::SelectAll)) {
    SelectAll();
  } else if (is(QKeySequence::Copy)) {
    Copy();
  } else if (is(QKeySequence::Cut)) {
    Cut();
  } else if (is(QKeySequence::Paste)) {
    Paste();
  } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock) ||
             is(QKeySequence::MoveToStartOfDocument)) {
    MoveCursor(0, false);
  } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock) ||
             is(QKeySequence::MoveToEndOfDocument)) {
    MoveCursor(Length(), false);
  } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
             is(QKeySequence::SelectStartOfDocument)) {
    MoveCursor(0, true);
  } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
             is(QKeySequence::SelectEndOfDocument)) {
    MoveCursor(Length(), true);
  } else if (is(QKeySequence::MoveToNextChar) || is(QKeySequence::SelectNextChar)) {
    Moved(model_.StepCluster(true, is(QKeySequence::SelectNextChar)));
  } else if (is(QKeySequence::MoveToPreviousChar) || is(QKeySequence::SelectPreviousChar)) {
    Moved(model_.StepCluster(false, is(QKeySequence::SelectPreviousChar)));
  } else if (is(QKeySequence::MoveToNextWord) || is(QKeySequence::SelectNextWord)) {
    Moved(model_.StepWord(true, is(QKeySequence::SelectNextWord)));
  } else if (is(QKeySequence::MoveToPreviousWord) || is(QKeySequence::SelectPreviousWord)) {
    Moved(model_.StepWord(false, is(QKeySequence::SelectPreviousWord)));
  } else if (is(QKeySequence::DeleteStartOfWord)) {
    NoteTextChange(model_.DeleteBackward(true));
  } else if (is(QKeySequence::DeleteEndOfWord)) {
    NoteTextChange(model_.DeleteForward(true));
  } else if (is(QKeySequence::Delete)) {
    NoteTextChange(model_.DeleteForward(false));
  } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    NoteTextChange(model_.DeleteBackward(false));
  } else if (IsAcceptableInput(event)) {
    NoteTextChange(model_.Type(Units(event->text())));
  } else {
    return false;
  }
  // A selection made from the keyboard is the primary selection too.
  if ((event->modifiers() & Qt::ShiftModifier || is(QKeySequence::SelectAll)) && HasSelectedText()) {
    UpdatePrimarySelection();
  }
  return true;
}

void EntryField::keyPressEvent(QKeyEvent* event) {
  if (HandleEditKey(event)) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool EntryField::event(QEvent* event) {
  // Keys the field uses are not shortcuts of the window around it.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    static const QKeySequence::StandardKey kOwnKeys[] = {QKeySequence::Undo,
                                                         QKeySequence::Redo,
                                                         QKeySequence::SelectAll,
                                                         QKeySequence::Copy,
                                                         QKeySequence::Cut,
                                                         QKeySequence::Paste,
                                                         QKeySequence::MoveToStartOfLine,
                                                         QKeySequence::MoveToEndOfLine,
                                                         QKeySequence::SelectStartOfLine,
                                                         QKeySequence::SelectEndOfLine,
                                                         QKeySequence::MoveToNextWord,
                                                         QKeySequence::MoveToPreviousWord,
                                                         QKeySequence::SelectNextWord,
                                                         QKeySequence::SelectPreviousWord,
                                                         QKeySequence::DeleteStartOfWord,
                                                         QKeySequence::DeleteEndOfWord,
                                                         QKeySequence::Delete,
                                                         QKeySequence::MoveToNextChar,
                                                         QKeySequence::MoveToPreviousChar,
                                                         QKeySequence::SelectNextChar,
                                                         QKeySequence::SelectPreviousChar};
    for (const auto own : kOwnKeys) {
      if (key->matches(own)) {
        event->accept();
        return true;
      }
    }
    if (key->key() == Qt::Key_Backspace || IsAcceptableInput(key)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void EntryField::SelectWordAt(qsizetype position) {
  const auto [start, end] =
      model_.WordAt(static_cast<std::size_t>(position), TextEntryModel::BlanksAfterAWord::kLeftOut);
  Moved(model_.Select(start, end));
}

// ---------------------------------------------------------------------------
// The visible stretch

QRect EntryField::TextArea() const {
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.rect = rect();
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  return area.adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
}

int EntryField::LineTop() const {
  const QRect area = TextArea();
  const int line_height = QFontMetrics(font()).height();
  return area.y() + (area.height() - line_height + 1) / 2;
}

void EntryField::InvalidateSlice() { slice_valid_ = false; }

// Lays out the text from the first visible character on, in steps, until
// it fills the field (or the text ends).
void EntryField::LayOutSlice() const {
  if (slice_valid_) return;
  const int width = std::max(1, TextArea().width());
  const QFontMetrics metrics(font());
  qsizetype length = std::max<qsizetype>(32, 2 * width / std::max(1, metrics.averageCharWidth()));
  for (;;) {
    slice_from_ = FirstVisible();
    slice_to_ = std::min<qsizetype>(Length(), slice_from_ + length);
    slice_ = std::make_unique<QTextLayout>(DisplayForm(View().mid(slice_from_, slice_to_ - slice_from_)), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    slice_->setTextOption(option);
    slice_->setCacheEnabled(true);
    if (!preedit_.isEmpty() && Cursor() >= slice_from_ && Cursor() <= slice_to_) {
      const int at = static_cast<int>(Cursor() - slice_from_);
      slice_->setPreeditArea(at, preedit_);
      QList<QTextLayout::FormatRange> formats = preedit_formats_;
      for (QTextLayout::FormatRange& range : formats) range.start += at;
      slice_->setFormats(formats);
    }
    slice_->beginLayout();
    QTextLine line = slice_->createLine();
    slice_->endLayout();
    if (line.naturalTextWidth() > width || slice_to_ == Length() || length >= kLongestSlice) break;
    length *= 2;
  }
  slice_valid_ = true;
}

qreal EntryField::CursorX(qsizetype position) const {
  LayOutSlice();
  const QTextLine line = slice_->lineAt(0);
  if (position < slice_from_) return 0;
  if (position > slice_to_) return line.naturalTextWidth() + 1;
  int in_slice = static_cast<int>(position - slice_from_);
  // Past the preedit, which sits at the caret.
  if (!preedit_.isEmpty() && position == Cursor()) in_slice += preedit_cursor_;
  return line.cursorToX(in_slice);
}

qsizetype EntryField::PositionAt(int x) const {
  LayOutSlice();
  const QTextLine line = slice_->lineAt(0);
  const int in_slice = line.xToCursor(x - TextArea().left() + shift_);
  return std::clamp<qsizetype>(slice_from_ + in_slice, 0, Length());
}

// The first character from which the text up to `end` fits in `width`.
qsizetype EntryField::StartFittingBefore(qsizetype end, int width) const {
  const QFontMetrics metrics(font());
  qsizetype length = std::max<qsizetype>(32, 2 * width / std::max(1, metrics.averageCharWidth()));
  for (;;) {
    // From a cluster's start: begun inside a flag, the stretch would pair
    // every flag's letters wrongly and measure each as two.
    const auto from = static_cast<qsizetype>(
        model_.ClusterStartAtOrBefore(static_cast<std::size_t>(std::max<qsizetype>(0, end - length))));
    QTextLayout layout(DisplayForm(View().mid(from, end - from)), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal overflow = line.naturalTextWidth() - width;
    if (overflow <= 0) {
      if (from == 0 || length >= kLongestSlice) return from;
      length *= 2;
      continue;
    }
    const QString stretch = layout.text();
    int start = 0;
    if (BeyondLatin1(stretch)) {
      // A point on the line says nothing sure of where the stretch that fits
      // begins: a right-to-left run shows its logical end at its left, and
      // clusters of several characters are measured whole. The first
      // position whose stretch to the end fits is looked for by the widths
      // of the stretch's tails instead; plain Latin text keeps the one
      // layout.
      const QFontMetricsF precise(font());
      int low = 0, high = static_cast<int>(stretch.size());
      while (low < high) {
        const int middle = low + (high - low) / 2;
        if (precise.horizontalAdvance(stretch.mid(middle)) <= width) {
          high = middle;
        } else {
          low = middle + 1;
        }
      }
      start = low;
      while (start < end - from && !layout.isValidCursorPosition(start)) start = layout.nextCursorPosition(start);
    } else {
      start = line.xToCursor(overflow, QTextLine::CursorBetweenCharacters);
      while (start < end - from && line.cursorToX(start) < overflow) start = layout.nextCursorPosition(start);
    }
    return from + start;
  }
}

void EntryField::EnsureCursorVisible() {
  const int width = TextArea().width();
  if (width <= 0) return;
  const qsizetype before = FirstVisible();
  const qsizetype cursor = Cursor();
  if (cursor < before) {
    model_.SetFirstVisibleAtClusterStart(static_cast<std::size_t>(cursor));
  } else {
    LayOutSlice();
    const qreal caret_x = CursorX(cursor);
    if (cursor > slice_to_ || caret_x > width - 1) {
      // With a composition at the caret, room for it up to its own caret.
      const int composed =
          preedit_.isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(preedit_.left(preedit_cursor_));
      model_.SetFirstVisibleAtClusterStart(
          static_cast<std::size_t>(StartFittingBefore(cursor, std::max(1, width - 1 - composed))));
    } else if (before > 0 && slice_to_ == Length() && slice_->lineAt(0).naturalTextWidth() < width - 1) {
      // Text was removed at the end: show as much of it as fits again.
      model_.SetFirstVisibleAtClusterStart(
          static_cast<std::size_t>(std::min(before, StartFittingBefore(Length(), width - 1))));
    }
  }
  if (FirstVisible() != before) InvalidateSlice();
  // Where text runs right to left, the caret is not at the slice's left for
  // being at its start: the slice moves by as many pixels as keep it in view.
  LayOutSlice();
  shift_ = cursor >= slice_from_ && cursor <= slice_to_ ? std::max<qreal>(0, CursorX(cursor) - (width - 1)) : 0;
}

QRect EntryField::CharacterRect(qsizetype offset) const {
  LayOutSlice();
  if (offset < slice_from_ || offset >= slice_to_) return QRect();
  const qreal left = CursorX(offset) - shift_;
  const qreal right = CursorX(static_cast<qsizetype>(model_.NextCluster(static_cast<std::size_t>(offset)))) - shift_;
  const QRect local(TextArea().left() + static_cast<int>(std::floor(std::min(left, right))), LineTop(),
                    std::max(1, static_cast<int>(std::ceil(std::abs(right - left)))), QFontMetrics(font()).height());
  return QRect(mapToGlobal(local.topLeft()), local.size());
}

qsizetype EntryField::OffsetAt(const QPoint& global) const {
  const QPoint local = mapFromGlobal(global);
  if (!rect().contains(local)) return -1;
  return PositionAt(local.x());
}

QRect EntryField::CursorRect() const {
  const int x = TextArea().left() + static_cast<int>(std::floor(CursorX(Cursor()) - shift_));
  const int caret_width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
  return QRect(x - 1, LineTop(), caret_width + 2, QFontMetrics(font()).height());
}

// ---------------------------------------------------------------------------
// Painting

void EntryField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.rect = rect();
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  panel.features = QStyleOptionFrame::None;
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

  const QRect area = TextArea();
  painter.setClipRect(area.adjusted(-kHorizontalMargin, 0, kHorizontalMargin, 0));
  LayOutSlice();
  const QPointF origin(area.left() - shift_, LineTop());

  QList<QTextLayout::FormatRange> selections;
  const qsizetype selection_start = std::max(std::min(Cursor(), Anchor()), slice_from_);
  const qsizetype selection_end = std::min(std::max(Cursor(), Anchor()), slice_to_);
  if (selection_end > selection_start) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(selection_start - slice_from_);
    range.length = static_cast<int>(selection_end - selection_start);
    range.format.setBackground(palette().brush(QPalette::Highlight));
    range.format.setForeground(palette().brush(QPalette::HighlightedText));
    selections.append(range);
  }
  painter.setPen(palette().color(QPalette::Text));
  slice_->draw(&painter, origin, selections, area);

  if (hasFocus() && caret_shown_ && (preedit_.isEmpty() || preedit_cursor_visible_) && Cursor() >= slice_from_ &&
      Cursor() <= slice_to_) {
    int in_slice = static_cast<int>(Cursor() - slice_from_);
    if (!preedit_.isEmpty()) in_slice += preedit_cursor_;
    const int caret_width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    slice_->drawCursor(&painter, origin, in_slice, caret_width);
  }
}

void EntryField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  InvalidateSlice();
  EnsureCursorVisible();
}

void EntryField::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    InvalidateSlice();
    EnsureCursorVisible();
    update();
  }
}

// ---------------------------------------------------------------------------
// Caret

void EntryField::RestartBlinking() {
  caret_shown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // A flash time of 0 or less asks for a steady caret.
  if (flash > 0) {
    blink_timer_.start(flash / 2, this);
  } else {
    blink_timer_.stop();
  }
  update(CursorRect());
}

void EntryField::StopBlinking() {
  blink_timer_.stop();
  caret_shown_ = false;
  update(CursorRect());
}

void EntryField::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_timer_.timerId()) {
    caret_shown_ = !caret_shown_;
    update(CursorRect());
  } else if (event->timerId() == drag_scroll_timer_.timerId()) {
    // Selecting beyond an edge scrolls the text under the mouse.
    const QRect area = TextArea();
    if (last_mouse_position_.x() < area.left()) {
      MoveCursor(static_cast<qsizetype>(model_.PreviousCluster(model_.Caret())), true);
    } else if (last_mouse_position_.x() > area.right()) {
      MoveCursor(static_cast<qsizetype>(model_.NextCluster(model_.Caret())), true);
    } else {
      drag_scroll_timer_.stop();
    }
  } else if (event->timerId() == triple_click_timer_.timerId()) {
    triple_click_timer_.stop();
  } else {
    QWidget::timerEvent(event);
  }
}

void EntryField::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  RestartBlinking();
  update();
}

void EntryField::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // A preedit left open is committed, as a line edit does.
  if (!preedit_.isEmpty()) {
    QGuiApplication::inputMethod()->commit();
  }
  // Leaving for another control of the window drops the selection; losing
  // the focus to another window (a dialog, a popup such as the context menu)
  // keeps it, whatever the reason the focus moved for: a window shown gives
  // the focus to its own control before it is even active. The focus has
  // already moved when this runs.
  const QWidget* next = QApplication::focusWidget();
  if (next != nullptr && next != this && next->window() == window()) model_.MoveCaret(model_.Caret(), false);
  StopBlinking();
  update();
}

// ---------------------------------------------------------------------------
// Mouse

void EntryField::mousePressEvent(QMouseEvent* event) {
  // A click during a composition ends it before the caret moves.
  CommitPreedit();
  if (event->button() == Qt::LeftButton) {
    if (triple_click_timer_.isActive() &&
        (event->position().toPoint() - triple_click_point_).manhattanLength() < QApplication::startDragDistance()) {
      SelectAll();
      triple_click_timer_.stop();
      return;
    }
    MoveCursor(PositionAt(event->position().toPoint().x()), event->modifiers() & Qt::ShiftModifier);
    selecting_with_mouse_ = true;
    last_mouse_position_ = event->position().toPoint();
  } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    const QString primary = QGuiApplication::clipboard()->text(QClipboard::Selection);
    MoveCursor(PositionAt(event->position().toPoint().x()), false);
    if (!primary.isEmpty()) NoteTextChange(model_.Insert(Units(primary)));
  } else {
    event->ignore();
  }
}

void EntryField::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_with_mouse_ || !(event->buttons() & Qt::LeftButton)) return;
  last_mouse_position_ = event->position().toPoint();
  const QRect area = TextArea();
  if (last_mouse_position_.x() < area.left() || last_mouse_position_.x() > area.right()) {
    if (!drag_scroll_timer_.isActive()) drag_scroll_timer_.start(40, this);
  } else {
    drag_scroll_timer_.stop();
    MoveCursor(PositionAt(last_mouse_position_.x()), true);
  }
}

void EntryField::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    selecting_with_mouse_ = false;
    drag_scroll_timer_.stop();
    UpdatePrimarySelection();
  }
}

void EntryField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  SelectWordAt(PositionAt(event->position().toPoint().x()));
  triple_click_point_ = event->position().toPoint();
  triple_click_timer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
  UpdatePrimarySelection();
}

void EntryField::UpdatePrimarySelection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The text is shared, not copied: QString is implicitly shared.
  if (HasSelectedText() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

// ---------------------------------------------------------------------------
// Input method

void EntryField::inputMethodEvent(QInputMethodEvent* event) {
  // A composition replaces the selection from its first keystroke on, as in
  // the toolkit's own line edit: the selection would otherwise stay
  // highlighted with the composition drawn beside it.
  if (event->commitString().isEmpty() && event->replacementLength() == 0 && !event->preeditString().isEmpty() &&
      HasSelectedText()) {
    NoteTextChange(model_.DeleteSelection());
  }
  // The commit string replaces the selection, or the stretch the input
  // method names relative to the caret.
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    if (!HasSelectedText() && event->replacementLength() > 0) {
      const qsizetype from = std::clamp<qsizetype>(Cursor() + event->replacementStart(), 0, Length());
      model_.Select(static_cast<std::size_t>(from),
                    static_cast<std::size_t>(std::min<qsizetype>(Length(), from + event->replacementLength())));
    }
    NoteTextChange(model_.Type(Units(event->commitString())));
  }
  preedit_ = event->preeditString();
  preedit_cursor_ = static_cast<int>(preedit_.size());
  preedit_cursor_visible_ = true;
  preedit_formats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preedit_cursor_ = attribute.start;
      preedit_cursor_visible_ = attribute.length != 0;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = attribute.value.value<QTextFormat>().toCharFormat();
      if (format.isValid()) {
        QTextLayout::FormatRange range;
        range.start = attribute.start;
        range.length = attribute.length;
        range.format = format;
        preedit_formats_.append(range);
      }
    } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      SetSelection(attribute.start, attribute.length);
    }
  }
  InvalidateSlice();
  EnsureCursorVisible();
  update();
}

// As the toolkit's own line edit: the input method is asked to commit; what
// it leaves composing is dropped, never left drawn where the caret was.
void EntryField::CommitPreedit() {
  if (preedit_.isEmpty()) return;
  QGuiApplication::inputMethod()->commit();
  if (preedit_.isEmpty()) return;
  preedit_.clear();
  preedit_formats_.clear();
  InvalidateSlice();
  update();
}

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Around the caret: the input method never needs the whole text.
  const qsizetype window_from = std::max<qsizetype>(0, Cursor() - kSurroundingText);
  const qsizetype window_to = std::min<qsizetype>(Length(), Cursor() + kSurroundingText);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled();
    case Qt::ImCursorRectangle:
      return CursorRect();
    case Qt::ImAnchorRectangle:
      return CursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return QVariant::fromValue(static_cast<int>(Cursor() - window_from));
    case Qt::ImAnchorPosition:
      return QVariant::fromValue(static_cast<int>(std::clamp(Anchor(), window_from, window_to) - window_from));
    case Qt::ImSurroundingText:
      return QVariant(View().mid(window_from, window_to - window_from).toString());
    case Qt::ImCurrentSelection: {
      const qsizetype start = std::clamp(std::min(Cursor(), Anchor()), window_from, window_to);
      const qsizetype end = std::clamp(std::max(Cursor(), Anchor()), window_from, window_to);
      return QVariant(View().mid(start, end - start).toString());
    }
    case Qt::ImAbsolutePosition:
      return QVariant::fromValue(static_cast<qlonglong>(Cursor()));
    case Qt::ImTextBeforeCursor:
      return QVariant(View().mid(window_from, Cursor() - window_from).toString());
    case Qt::ImTextAfterCursor:
      return QVariant(View().mid(Cursor(), window_to - Cursor()).toString());
    case Qt::ImMaximumTextLength:
      return QVariant();
    case Qt::ImReadOnly:
      return false;
    default:
      return QWidget::inputMethodQuery(query);
  }
}

void EntryField::NotifyInputMethod() const {
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// ---------------------------------------------------------------------------
// Text dropped from elsewhere goes in where it is dropped, as a paste would.

void EntryField::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void EntryField::dragMoveEvent(QDragMoveEvent* event) {
  if (!event->mimeData()->hasText()) return;
  event->acceptProposedAction();
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
}

void EntryField::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasText()) return;
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
  NoteTextChange(model_.Paste(Units(event->mimeData()->text())));
  event->acceptProposedAction();
  setFocus(Qt::MouseFocusReason);
}

// ---------------------------------------------------------------------------
// Context menu: the standard line-edit entries.

void EntryField::contextMenuEvent(QContextMenuEvent* event) {
  // Qt's translations name the items as its own line edit does.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool selected = HasSelectedText();
  menu->addAction(MenuText("&Undo", QKeySequence::Undo), this, &EntryField::Undo)->setEnabled(IsUndoAvailable());
  menu->addAction(MenuText("&Redo", QKeySequence::Redo), this, &EntryField::Redo)->setEnabled(IsRedoAvailable());
  menu->addSeparator();
  menu->addAction(MenuText("Cu&t", QKeySequence::Cut), this, &EntryField::Cut)->setEnabled(selected);
  menu->addAction(MenuText("&Copy", QKeySequence::Copy), this, &EntryField::Copy)->setEnabled(selected);
  menu->addAction(MenuText("&Paste", QKeySequence::Paste), this, &EntryField::Paste)->setEnabled(ClipboardHasText());
  menu->addAction(QCoreApplication::translate("QLineEdit", "Delete"), this,
                  [this] { NoteTextChange(model_.DeleteSelection()); })
      ->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(MenuText("Select All", QKeySequence::SelectAll), this, &EntryField::SelectAll)
      ->setEnabled(!Length() == 0 && !(Anchor() == 0 && Cursor() == Length()) &&
                   !(Cursor() == 0 && Anchor() == Length()));
  menu->popup(event->globalPos());
}

// ---------------------------------------------------------------------------

QSize EntryField::sizeHint() const {
  const QFontMetrics metrics(font());
  QStyleOptionFrame panel;
  panel.initFrom(this);
  panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
  const int frame = 2 * panel.lineWidth;
  const QSize contents(metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin + frame,
                       metrics.height() + 2 * kVerticalMargin + frame);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &panel, contents, this);
}

QSize EntryField::minimumSizeHint() const {
  const QFontMetrics metrics(font());
  return QSize(metrics.maxWidth() + 2 * kHorizontalMargin, metrics.height() + 2 * kVerticalMargin);
}

}  // namespace platform::qt
