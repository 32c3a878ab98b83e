#include "platform/qt/entry_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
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
// Around the caret, what the input method is told of the text.
constexpr qsizetype kSurroundingText = 1024;
// Where positions are worked out, a stretch this long around the place to
// start with, doubled while the answer lies at its edge.
constexpr qsizetype kFirstWindow = 64;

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
  QString text(int start, int end) const override { return Field()->Text().mid(start, end - start); }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Boundary(offset - 1, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    int s = 0, e = 0;
    Boundary(offset, type, &s, &e);
    return Boundary(e, type, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
    return Boundary(offset, type, start, end);
  }
  int characterCount() const override { return static_cast<int>(Field()->Text().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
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
    const QString all = Field()->Text();
    *start = *end = -1;
    if (offset < 0 || offset >= all.size()) return QString();
    if (type == QAccessible::CharBoundary) {
      *start = offset;
      *end = offset + 1;
      return all.mid(offset, 1);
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
      return all.mid(*start, *end - *start);
    }
    *start = 0;
    *end = static_cast<int>(all.size());
    return all;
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

EntryField::EntryField(QWidget* parent) : QWidget(parent) {
  static const bool factory_installed = [] {
    QAccessible::installFactory(EntryFieldAccessibleFactory);
    return true;
  }();
  (void)factory_installed;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
    if (hasFocus()) RestartBlinking();
  });
}

EntryField::~EntryField() = default;

void EntryField::SetText(const QString& text) {
  const qsizetype removed = text_.size();
  text_ = text;
  cursor_ = anchor_ = text_.size();
  first_visible_ = 0;
  undo_.clear();
  redo_.clear();
  run_open_ = false;
  NoteTextChange(0, removed, text_.size());
}

void EntryField::SetCursorPosition(qsizetype position) { MoveCursor(position, false); }

QString EntryField::SelectedText() const {
  if (!HasSelectedText()) return QString();
  const qsizetype start = std::min(cursor_, anchor_);
  return text_.mid(start, std::max(cursor_, anchor_) - start);
}

qsizetype EntryField::SelectionStart() const { return HasSelectedText() ? std::min(cursor_, anchor_) : -1; }

void EntryField::SetSelection(qsizetype start, qsizetype length) {
  start = std::clamp<qsizetype>(start, 0, text_.size());
  const qsizetype end = std::clamp<qsizetype>(start + length, 0, text_.size());
  anchor_ = start;
  MoveCursor(end, true);
}

void EntryField::SelectAll() {
  anchor_ = 0;
  MoveCursor(text_.size(), true);
}

void EntryField::Deselect() { MoveCursor(cursor_, false); }

void EntryField::Insert(const QString& text) { ReplaceSelection(text, EditKind::kOther); }

void EntryField::Undo() {
  if (undo_.empty()) return;
  EditRecord record = std::move(undo_.back());
  undo_.pop_back();
  text_.replace(record.position, record.inserted.size(), record.removed);
  cursor_ = record.cursor_before;
  anchor_ = record.anchor_before;
  run_open_ = false;
  NoteTextChange(record.position, record.inserted.size(), record.removed.size());
  redo_.push_back(std::move(record));
}

void EntryField::Redo() {
  if (redo_.empty()) return;
  EditRecord record = std::move(redo_.back());
  redo_.pop_back();
  text_.replace(record.position, record.removed.size(), record.inserted);
  cursor_ = anchor_ = record.position + record.inserted.size();
  run_open_ = false;
  NoteTextChange(record.position, record.removed.size(), record.inserted.size());
  undo_.push_back(std::move(record));
}

void EntryField::Copy() const {
  if (HasSelectedText()) QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Clipboard);
}

void EntryField::Cut() {
  if (!HasSelectedText()) return;
  Copy();
  ReplaceSelection(QString(), EditKind::kOther);
}

void EntryField::Paste() {
  const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
  if (!pasted.isEmpty() || HasSelectedText()) ReplaceSelection(pasted, EditKind::kOther);
}

// ---------------------------------------------------------------------------
// Editing

void EntryField::ReplaceSelection(const QString& inserted, EditKind kind) {
  Replace(std::min(cursor_, anchor_), std::max(cursor_, anchor_), inserted, kind);
}

void EntryField::Replace(qsizetype from, qsizetype to, const QString& inserted, EditKind kind) {
  if (from == to && inserted.isEmpty()) return;
  EditRecord record{from, text_.mid(from, to - from), inserted, cursor_, anchor_, kind};
  text_.replace(from, to - from, inserted);
  redo_.clear();

  // A typing run, a run of Backspace or of Delete is one undo step.
  EditRecord* last = undo_.empty() ? nullptr : &undo_.back();
  bool merged = false;
  if (run_open_ && last != nullptr && last->kind == kind) {
    if (kind == EditKind::kTyping && record.removed.isEmpty() && last->position + last->inserted.size() == from) {
      last->inserted += inserted;
      merged = true;
    } else if (kind == EditKind::kBackspace && inserted.isEmpty() && from + record.removed.size() == last->position) {
      last->removed.prepend(record.removed);
      last->position = from;
      merged = true;
    } else if (kind == EditKind::kDelete && inserted.isEmpty() && from == last->position) {
      last->removed += record.removed;
      merged = true;
    }
  }
  const qsizetype removed_length = record.removed.size();
  if (!merged) undo_.push_back(std::move(record));
  run_open_ = kind != EditKind::kOther;

  cursor_ = anchor_ = from + inserted.size();
  NoteTextChange(from, removed_length, inserted.size());
}

void EntryField::NoteTextChange(qsizetype position, qsizetype removed, qsizetype inserted) {
  // The view stays on the same characters when the change lies before it.
  if (position < first_visible_) {
    first_visible_ = position + removed <= first_visible_ ? first_visible_ - removed + inserted : position;
  }
  first_visible_ = std::clamp<qsizetype>(first_visible_, 0, text_.size());
  cursor_ = std::clamp<qsizetype>(cursor_, 0, text_.size());
  anchor_ = std::clamp<qsizetype>(anchor_, 0, text_.size());
  InvalidateSlice();
  EnsureCursorVisible();
  if (hasFocus()) RestartBlinking();
  update();
  if (QAccessible::isActive()) {
    if (removed > 0) {
      QAccessibleTextRemoveEvent event(this, static_cast<int>(position), QString(removed, QChar(u' ')));
      NotifyAccessibility(&event);
    }
    if (inserted > 0) {
      QAccessibleTextInsertEvent event(this, static_cast<int>(position), text_.mid(position, inserted));
      NotifyAccessibility(&event);
    }
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(cursor_));
    NotifyAccessibility(&cursor);
  }
  NotifyInputMethod();
}

void EntryField::MoveCursor(qsizetype position, bool extend_selection) {
  position = std::clamp<qsizetype>(position, 0, text_.size());
  const bool had_selection = HasSelectedText();
  cursor_ = position;
  if (!extend_selection) anchor_ = position;
  run_open_ = false;
  EnsureCursorVisible();
  if (hasFocus()) RestartBlinking();
  update();
  if (QAccessible::isActive()) {
    if (had_selection || HasSelectedText()) {
      QAccessibleTextSelectionEvent selection(this, static_cast<int>(std::min(cursor_, anchor_)),
                                              static_cast<int>(std::max(cursor_, anchor_)));
      NotifyAccessibility(&selection);
    }
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(cursor_));
    NotifyAccessibility(&cursor);
  }
  NotifyInputMethod();
}

void EntryField::DeleteBackward(bool whole_word) {
  if (HasSelectedText()) {
    ReplaceSelection(QString(), EditKind::kOther);
    return;
  }
  if (cursor_ == 0) return;
  qsizetype from = cursor_ - 1;
  if (whole_word) {
    from = PreviousCursorPosition(cursor_, QTextLayout::SkipWords);
  } else if (from > 0 && text_[from].isLowSurrogate() && text_[from - 1].isHighSurrogate()) {
    // One character, not half of one: a combining mark goes on its own,
    // as in any line edit, but a surrogate pair goes whole.
    --from;
  }
  Replace(from, cursor_, QString(), whole_word ? EditKind::kOther : EditKind::kBackspace);
}

void EntryField::DeleteForward(bool whole_word) {
  if (HasSelectedText()) {
    ReplaceSelection(QString(), EditKind::kOther);
    return;
  }
  if (cursor_ == text_.size()) return;
  const qsizetype to = NextCursorPosition(cursor_, whole_word ? QTextLayout::SkipWords : QTextLayout::SkipCharacters);
  Replace(cursor_, to, QString(), whole_word ? EditKind::kOther : EditKind::kDelete);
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
    MoveCursor(text_.size(), false);
  } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
             is(QKeySequence::SelectStartOfDocument)) {
    MoveCursor(0, true);
  } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
             is(QKeySequence::SelectEndOfDocument)) {
    MoveCursor(text_.size(), true);
  } else if (is(QKeySequence::MoveToNextChar)) {
    // With a selection, Right lands at its end, Left at its start.
    MoveCursor(
        HasSelectedText() ? std::max(cursor_, anchor_) : NextCursorPosition(cursor_, QTextLayout::SkipCharacters),
        false);
  } else if (is(QKeySequence::MoveToPreviousChar)) {
    MoveCursor(
        HasSelectedText() ? std::min(cursor_, anchor_) : PreviousCursorPosition(cursor_, QTextLayout::SkipCharacters),
        false);
  } else if (is(QKeySequence::SelectNextChar)) {
    MoveCursor(NextCursorPosition(cursor_, QTextLayout::SkipCharacters), true);
  } else if (is(QKeySequence::SelectPreviousChar)) {
    MoveCursor(PreviousCursorPosition(cursor_, QTextLayout::SkipCharacters), true);
  } else if (is(QKeySequence::MoveToNextWord)) {
    MoveCursor(NextCursorPosition(cursor_, QTextLayout::SkipWords), false);
  } else if (is(QKeySequence::MoveToPreviousWord)) {
    MoveCursor(PreviousCursorPosition(cursor_, QTextLayout::SkipWords), false);
  } else if (is(QKeySequence::SelectNextWord)) {
    MoveCursor(NextCursorPosition(cursor_, QTextLayout::SkipWords), true);
  } else if (is(QKeySequence::SelectPreviousWord)) {
    MoveCursor(PreviousCursorPosition(cursor_, QTextLayout::SkipWords), true);
  } else if (is(QKeySequence::DeleteStartOfWord)) {
    DeleteBackward(true);
  } else if (is(QKeySequence::DeleteEndOfWord)) {
    DeleteForward(true);
  } else if (is(QKeySequence::Delete)) {
    DeleteForward(false);
  } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
    DeleteBackward(false);
  } else if (IsAcceptableInput(event)) {
    ReplaceSelection(event->text(), EditKind::kTyping);
  } else {
    return false;
  }
  if (event->modifiers() & Qt::ShiftModifier && HasSelectedText()) UpdatePrimarySelection();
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

// ---------------------------------------------------------------------------
// Positions around a place

qsizetype EntryField::NextCursorPosition(qsizetype position, QTextLayout::CursorMode mode) const {
  for (qsizetype window = kFirstWindow;; window *= 2) {
    const qsizetype from = std::max<qsizetype>(0, position - (mode == QTextLayout::SkipWords ? window : 8));
    const qsizetype to = std::min<qsizetype>(text_.size(), position + window);
    QTextLayout layout(text_.mid(from, to - from), font());
    const qsizetype next = from + layout.nextCursorPosition(static_cast<int>(position - from), mode);
    // An answer at the stretch's end may only be where the stretch stops.
    if (next < to || to == text_.size()) return next;
  }
}

qsizetype EntryField::PreviousCursorPosition(qsizetype position, QTextLayout::CursorMode mode) const {
  for (qsizetype window = kFirstWindow;; window *= 2) {
    const qsizetype from = std::max<qsizetype>(0, position - window);
    const qsizetype to = std::min<qsizetype>(text_.size(), position + (mode == QTextLayout::SkipWords ? window : 8));
    QTextLayout layout(text_.mid(from, to - from), font());
    const qsizetype previous = from + layout.previousCursorPosition(static_cast<int>(position - from), mode);
    if (previous > from || from == 0) return previous;
  }
}

qsizetype EntryField::ClusterStartAtOrBefore(qsizetype position) const {
  position = std::clamp<qsizetype>(position, 0, text_.size());
  if (position == 0 || position == text_.size()) return position;
  const qsizetype from = std::max<qsizetype>(0, position - kFirstWindow);
  const qsizetype to = std::min<qsizetype>(text_.size(), position + kFirstWindow);
  QTextLayout layout(text_.mid(from, to - from), font());
  if (layout.isValidCursorPosition(static_cast<int>(position - from))) return position;
  return from + layout.previousCursorPosition(static_cast<int>(position - from));
}

void EntryField::SelectWordAt(qsizetype position) {
  const qsizetype next = std::min<qsizetype>(position + 1, text_.size());
  const qsizetype start = PreviousCursorPosition(next, QTextLayout::SkipWords);
  qsizetype end = NextCursorPosition(start, QTextLayout::SkipWords);
  while (end > position && end > start && text_[end - 1].isSpace()) --end;
  anchor_ = start;
  MoveCursor(end, true);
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
    slice_from_ = first_visible_;
    slice_to_ = std::min<qsizetype>(text_.size(), slice_from_ + length);
    slice_ = std::make_unique<QTextLayout>(DisplayForm(QStringView(text_).mid(slice_from_, slice_to_ - slice_from_)),
                                           font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    slice_->setTextOption(option);
    slice_->setCacheEnabled(true);
    if (!preedit_.isEmpty() && cursor_ >= slice_from_ && cursor_ <= slice_to_) {
      const int at = static_cast<int>(cursor_ - slice_from_);
      slice_->setPreeditArea(at, preedit_);
      QList<QTextLayout::FormatRange> formats = preedit_formats_;
      for (QTextLayout::FormatRange& range : formats) range.start += at;
      slice_->setFormats(formats);
    }
    slice_->beginLayout();
    QTextLine line = slice_->createLine();
    slice_->endLayout();
    if (line.naturalTextWidth() > width || slice_to_ == text_.size() || length >= kLongestSlice) break;
    length *= 2;
  }
  slice_valid_ = true;
}

qreal EntryField::CursorX(qsizetype position) const {
  LayOutSlice();
  const QTextLine line = slice_->lineAt(0);
  if (position <= slice_from_) return 0;
  if (position > slice_to_) return line.naturalTextWidth() + 1;
  int in_slice = static_cast<int>(position - slice_from_);
  // Past the preedit, which sits at the caret.
  if (!preedit_.isEmpty() && position == cursor_) in_slice += preedit_cursor_;
  return line.cursorToX(in_slice);
}

qsizetype EntryField::PositionAt(int x) const {
  LayOutSlice();
  const QTextLine line = slice_->lineAt(0);
  const int in_slice = line.xToCursor(x - TextArea().left());
  return std::clamp<qsizetype>(slice_from_ + in_slice, 0, text_.size());
}

// The first character from which the text up to `end` fits in `width`.
qsizetype EntryField::StartFittingBefore(qsizetype end, int width) const {
  const QFontMetrics metrics(font());
  qsizetype length = std::max<qsizetype>(32, 2 * width / std::max(1, metrics.averageCharWidth()));
  for (;;) {
    const qsizetype from = std::max<qsizetype>(0, end - length);
    QTextLayout layout(DisplayForm(QStringView(text_).mid(from, end - from)), font());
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
    int start = line.xToCursor(overflow, QTextLine::CursorBetweenCharacters);
    while (start < end - from && line.cursorToX(start) < overflow) start = layout.nextCursorPosition(start);
    return from + start;
  }
}

void EntryField::EnsureCursorVisible() {
  const int width = TextArea().width();
  if (width <= 0) return;
  const qsizetype before = first_visible_;
  if (cursor_ < first_visible_) {
    first_visible_ = ClusterStartAtOrBefore(cursor_);
  } else {
    LayOutSlice();
    const qreal caret_x = CursorX(cursor_);
    if (cursor_ > slice_to_ || caret_x > width - 1) {
      first_visible_ = StartFittingBefore(cursor_, width - 1);
    } else if (first_visible_ > 0 && slice_to_ == text_.size() && slice_->lineAt(0).naturalTextWidth() < width - 1) {
      // Text was removed at the end: show as much of it as fits again.
      first_visible_ = std::min(first_visible_, StartFittingBefore(text_.size(), width - 1));
    }
  }
  if (first_visible_ != before) InvalidateSlice();
}

QRect EntryField::CursorRect() const {
  const int x = TextArea().left() + static_cast<int>(std::floor(CursorX(cursor_)));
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
  const QPointF origin(area.left(), LineTop());

  QList<QTextLayout::FormatRange> selections;
  const qsizetype selection_start = std::max(std::min(cursor_, anchor_), slice_from_);
  const qsizetype selection_end = std::min(std::max(cursor_, anchor_), slice_to_);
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

  if (hasFocus() && caret_shown_ && (preedit_.isEmpty() || preedit_cursor_visible_) && cursor_ >= slice_from_ &&
      cursor_ <= slice_to_) {
    int in_slice = static_cast<int>(cursor_ - slice_from_);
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
      MoveCursor(PreviousCursorPosition(cursor_, QTextLayout::SkipCharacters), true);
    } else if (last_mouse_position_.x() > area.right()) {
      MoveCursor(NextCursorPosition(cursor_, QTextLayout::SkipCharacters), true);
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
  if (next != nullptr && next != this && next->window() == window()) anchor_ = cursor_;
  StopBlinking();
  update();
}

// ---------------------------------------------------------------------------
// Mouse

void EntryField::mousePressEvent(QMouseEvent* event) {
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
    if (!primary.isEmpty()) ReplaceSelection(primary, EditKind::kOther);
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
  // The commit string replaces the selection, or the stretch the input
  // method names relative to the caret.
  if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
    if (!HasSelectedText() && event->replacementLength() > 0) {
      const qsizetype from = std::clamp<qsizetype>(cursor_ + event->replacementStart(), 0, text_.size());
      anchor_ = from;
      cursor_ = std::min<qsizetype>(text_.size(), from + event->replacementLength());
    }
    ReplaceSelection(event->commitString(), EditKind::kTyping);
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

QVariant EntryField::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Around the caret: the input method never needs the whole text.
  const qsizetype window_from = std::max<qsizetype>(0, cursor_ - kSurroundingText);
  const qsizetype window_to = std::min<qsizetype>(text_.size(), cursor_ + kSurroundingText);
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
      return QVariant::fromValue(static_cast<int>(cursor_ - window_from));
    case Qt::ImAnchorPosition:
      return QVariant::fromValue(static_cast<int>(std::clamp(anchor_, window_from, window_to) - window_from));
    case Qt::ImSurroundingText:
      return QVariant(text_.mid(window_from, window_to - window_from));
    case Qt::ImCurrentSelection: {
      const qsizetype start = std::clamp(std::min(cursor_, anchor_), window_from, window_to);
      const qsizetype end = std::clamp(std::max(cursor_, anchor_), window_from, window_to);
      return QVariant(text_.mid(start, end - start));
    }
    case Qt::ImAbsolutePosition:
      return QVariant::fromValue(static_cast<qlonglong>(cursor_));
    case Qt::ImTextBeforeCursor:
      return QVariant(text_.mid(window_from, cursor_ - window_from));
    case Qt::ImTextAfterCursor:
      return QVariant(text_.mid(cursor_, window_to - cursor_));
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
                  [this] { ReplaceSelection(QString(), EditKind::kOther); })
      ->setEnabled(selected);
  menu->addSeparator();
  menu->addAction(MenuText("Select All", QKeySequence::SelectAll), this, &EntryField::SelectAll)
      ->setEnabled(!text_.isEmpty() && !(anchor_ == 0 && cursor_ == text_.size()) &&
                   !(cursor_ == 0 && anchor_ == text_.size()));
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
