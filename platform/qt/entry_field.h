#pragma once
// The Qt port's entry field, the widget behind TEdit (platform/edit.h): a
// single-line text entry that stays quick at any length. The text is kept
// whole in a QString; what is laid out and drawn is only the stretch that
// shows in the field, starting at the first visible character, so pasting,
// typing, moving the caret and painting cost the same for ten characters as
// for ten million (beyond a copy of the text where it must change).
//
// It behaves as a plain line edit does: a caret that blinks at the style's
// rate, selection with the keyboard and the mouse (a double click selects a
// word, a triple click everything), Cut/Copy/Paste and the X11 primary
// selection, Undo/Redo with typing runs as single steps, the input method
// (preedit shown at the caret, surrounding text given around it), the
// standard context menu, and accessibility (text, caret, selection and
// change notices). Line breaks and other control characters in the text
// show as spaces and stay in the text.

#include <QBasicTimer>
#include <QPoint>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <QWidget>
#include <memory>

#include "platform/text_entry_model.h"

namespace platform::qt {

class EntryField : public QWidget {
  Q_OBJECT
 public:
  explicit EntryField(QWidget* parent = nullptr);
  ~EntryField() override;

  QString Text() const;
  // The text without a copy, valid until the next edit.
  QStringView TextView() const { return View(); }
  // Replaces the whole text: caret at its end, nothing selected, no undo.
  void SetText(const QString& text);

  qsizetype CursorPosition() const { return Cursor(); }
  void SetCursorPosition(qsizetype position);
  bool HasSelectedText() const { return model_.HasSelection(); }
  QString SelectedText() const;
  // The selection as [start, start + length), or start -1 with none.
  qsizetype SelectionStart() const;
  void SetSelection(qsizetype start, qsizetype length);
  void SelectAll();
  void Deselect();

  // As typed or pasted: replaces the selection, one undo step.
  void Insert(const QString& text);
  void Undo();
  void Redo();
  bool IsUndoAvailable() const { return model_.CanUndo(); }
  bool IsRedoAvailable() const { return model_.CanRedo(); }
  void Cut();
  void Copy() const;
  void Paste();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // The part of the text laid out for painting, for tests and benchmarks:
  // never more than a screenful, whatever the text's length.
  qsizetype LaidOutLength() const { return slice_to_ - slice_from_; }

  // For accessibility tools, in screen coordinates: where the character at
  // `offset` shows (empty when it does not), and the offset at a point
  // (-1 outside the field).
  QRect CharacterRect(qsizetype offset) const;
  qsizetype OffsetAt(const QPoint& global) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The model, as the rest of the field reads it.
  QStringView View() const { return QStringView(model_.Text()); }
  qsizetype Length() const { return static_cast<qsizetype>(model_.Text().size()); }
  qsizetype Cursor() const { return static_cast<qsizetype>(model_.Caret()); }
  qsizetype Anchor() const { return static_cast<qsizetype>(model_.Anchor()); }
  qsizetype FirstVisible() const { return static_cast<qsizetype>(model_.FirstVisible()); }

  // After the model changed: the view, the caret, the system told.
  void NoteTextChange(const TextChange& change);
  void MoveCursor(qsizetype position, bool extend_selection);
  void Moved(bool moved);
  bool HandleEditKey(QKeyEvent* event);
  bool IsAcceptableInput(const QKeyEvent* event) const;
  void SelectWordAt(qsizetype position);

  // Layout of the visible stretch.
  QRect TextArea() const;
  int LineTop() const;
  void InvalidateSlice();
  void LayOutSlice() const;
  qreal CursorX(qsizetype position) const;
  qsizetype PositionAt(int x) const;
  qsizetype StartFittingBefore(qsizetype end, int width) const;
  void EnsureCursorVisible();
  QRect CursorRect() const;

  // Caret blinking.
  void RestartBlinking();
  void StopBlinking();

  void UpdatePrimarySelection() const;
  void NotifyInputMethod() const;
  // The composition ended: committed by the input method, or dropped.
  void CommitPreedit();

  TextEntryModel model_;

  QString preedit_;
  int preedit_cursor_ = 0;
  bool preedit_cursor_visible_ = true;
  QList<QTextLayout::FormatRange> preedit_formats_;  // from the preedit's start

  mutable std::unique_ptr<QTextLayout> slice_;
  mutable qsizetype slice_from_ = 0;
  mutable qsizetype slice_to_ = 0;
  mutable bool slice_valid_ = false;
  qreal shift_ = 0;  // how far left of the text area the slice is drawn

  QBasicTimer blink_timer_;
  bool caret_shown_ = false;

  QBasicTimer drag_scroll_timer_;
  bool selecting_with_mouse_ = false;
  QPoint last_mouse_position_;
  QBasicTimer triple_click_timer_;
  QPoint triple_click_point_;
};

}  // namespace platform::qt
