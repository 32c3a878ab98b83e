#pragma once
// The message box's window in the Qt port, visible to the tests that look
// inside it while it is open. ShowMessageBox (platform/message_box.h) is the
// way to use it.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/message_box.h"
#include "platform/message_box_layout.h"

class QEventLoop;
class QScreen;
class QScrollArea;

namespace platform::qt {

class MessageBoxWindow : public QDialog {
 public:
  MessageBoxWindow(QWidget* parent, QScreen* screen, const MessageBoxContent& content);

  // Runs the box modally until it is closed or the application quits.
  void Execute();

  const MessageBoxContent& Content() const { return content_; }
  // The label the text is drawn in, and the scroll area around it when the
  // text is taller than the screen allows (else null).
  QLabel* TextLabel() const { return text_; }
  QScrollArea* TextScroller() const { return scroller_; }
  // What the text shows, line by line, isolate marks and all.
  QString ShownText() const;
  // The stop icon, or null.
  QLabel* IconLabel() const { return icon_; }
  QPushButton* Button() const { return button_; }

  void setVisible(bool visible) override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The keys the box takes before its button (platform/text_scroll.h).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Does what a key means to the box; true when it was the box's.
  bool TakeBoxKey(const QKeyEvent& event);
  Size EstimatedFrame() const;
  // Places the icon, the text and the button, sizes the box and moves it,
  // all as the layout rule gives for measures_.
  void Arrange();
  // Lays the box out again when the real frame is larger than the one it
  // was laid out for.
  void FitToFrame(Size frame);
  void MoveToCentre();

  MessageBoxContent content_;
  MessageBoxMeasures measures_;
  QScreen* screen_;
  QLabel* text_ = nullptr;
  QScrollArea* scroller_ = nullptr;
  QLabel* icon_ = nullptr;
  QPushButton* button_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool awaiting_frame_ = true;
};

// The message box on screen, if there is one.
MessageBoxWindow* OpenMessageBox();

}  // namespace platform::qt
