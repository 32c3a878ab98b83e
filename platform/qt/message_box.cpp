#include "platform/message_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/error_boundary.h"
#include "platform/message_box_layout.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"

namespace platform {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect ToQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
Rect FromQRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The message-box font where the platform theme has one (Qt registers it for
// the QMessageBox class), else the application font; with the families that
// carry the Japanese glyphs behind it.
QFont MessageBoxFont() {
  QFont font = QApplication::font("QMessageBox");
  QStringList families = font.families();
  if (families.isEmpty()) families << font.family();
  for (const char* family : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "Noto Sans JP"}) {
    if (!families.contains(QLatin1String(family), Qt::CaseInsensitive)) families << QLatin1String(family);
  }
  font.setFamilies(families);
  return font;
}

DialogUnits UnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return {metrics.horizontalAdvance(letters) / 52, metrics.height()};
}

// Every line end the message may carry (CR, CR LF, LF) as one character:
// Qt's text layout breaks lines at U+2028 but not at a lone carriage return,
// and a screen reader reads lines split at LF.
QString WithLineEnds(const QString& message, QChar line_end) {
  QString text;
  text.reserve(message.size());
  for (qsizetype i = 0; i < message.size(); ++i) {
    const QChar c = message[i];
    if (c == u'\r') {
      if (i + 1 < message.size() && message[i + 1] == u'\n') ++i;
      text += line_end;
    } else if (c == u'\n') {
      text += line_end;
    } else {
      text += c;
    }
  }
  return text;
}

// Longer than any word of a message: a run beyond this wraps anywhere, for
// wrapping at word boundaries rescans an overlong word for every line it
// fills, which takes seconds for a pasted text of 100,000 characters.
constexpr qsizetype kLongestWord = 200;

qsizetype LongestUnbrokenRun(const QString& text) {
  qsizetype longest = 0, run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

// The message as a static text: laid out once, wrapped within the width it is
// given, tabs at every eighth average character, painted exactly as measured
// and only where it shows. It stays a QLabel so that accessibility tools read
// the message from it, line by line.
class MessageText : public QLabel {
 public:
  MessageText(const QString& message, const QFont& font, const DialogUnits& units, QWidget* parent)
      : QLabel(WithLineEnds(message, u'\n'), parent), layout_(WithLineEnds(message, QChar::LineSeparator), font) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    tab_width_ = std::max(1, 8 * units.average_char_width);
    long_words_ = LongestUnbrokenRun(message) > kLongestWord;
  }

  // Lays the text out within `wrap_width`; a word wider than that widens it,
  // up to `max_width`, beyond which the text breaks anywhere.
  void LayOut(int wrap_width, int max_width) {
    const int width = LayOutAt(long_words_ ? QTextOption::WrapAnywhere : QTextOption::WordWrap,
                               long_words_ ? std::min(wrap_width, max_width) : wrap_width);
    if (width > max_width) LayOutAt(QTextOption::WrapAtWordBoundaryOrAnywhere, max_width);
  }

  QSize Extent() const { return extent_; }
  QSize sizeHint() const override { return extent_; }
  QSize minimumSizeHint() const override { return extent_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout_.draw(&painter, QPointF(0, 0), {}, event->rect());
  }

 private:
  int LayOutAt(QTextOption::WrapMode mode, int line_width) {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(mode);
    option.setTabStopDistance(tab_width_);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    qreal width = 0;
    qreal height = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(line_width);
      line.setPosition(QPointF(0, height));
      height += line.height();
      width = std::max(width, line.naturalTextWidth());
    }
    layout_.endLayout();
    extent_ = QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    return extent_.width();
  }

  QTextLayout layout_;
  QSize extent_;
  int tab_width_ = 1;
  bool long_words_ = false;
};

// The screen the box opens on: the monitor of the window it belongs to, else
// the primary screen.
QScreen* BoxScreen(QWidget* window) {
  if (window) {
    if (QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center())) return screen;
    if (QScreen* screen = window->screen()) return screen;
  }
  return QGuiApplication::primaryScreen();
}

}  // namespace

namespace qt {

MessageBoxWindow::MessageBoxWindow(QWidget* parent, QScreen* screen, const MessageBoxContent& content)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      content_(content),
      screen_(screen != nullptr ? screen : QGuiApplication::primaryScreen()) {
  setWindowTitle(FromUtf8(content.caption));
  setFont(MessageBoxFont());
  const DialogUnits units = UnitsOf(font());

  MessageBoxMeasures& measures = measures_;
  measures.units = units;
  measures.monitor = FromQRect(screen_->geometry());
  measures.work_area = FromQRect(screen_->availableGeometry());
  measures.frame = EstimatedFrame();
  measures.scroll_bar_width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  measures.button_caption_width = QFontMetrics(font()).horizontalAdvance(FromUtf8(content.button));

  if (content.icon == MessageIcon::kStop) {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_ = new QLabel(this);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(size, size));
    measures.icon = {size, size};
  }

  auto* text = new MessageText(FromUtf8(content.text), font(), units, this);
  text->LayOut(MessageWrapWidth(measures.monitor), MaxMessageTextWidth(measures));
  measures.text = {text->Extent().width(), text->Extent().height()};
  text_ = text;

  button_ = new QPushButton(FromUtf8(content.button), this);
  button_->setDefault(true);
  button_->setAutoDefault(true);
  // The one button is the default and the cancel button at once: every way
  // out of the box ends it as cancelled.
  connect(button_, &QPushButton::clicked, this, &QDialog::reject);

  Arrange();
}

void MessageBoxWindow::Arrange() {
  const MessageBoxLayout layout = LayOutMessageBox(measures_);
  if (icon_ != nullptr) icon_->setGeometry(ToQRect(layout.icon));
  auto* text = static_cast<MessageText*>(text_);
  if (layout.text_scrolls && scroller_ == nullptr) {
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->viewport()->setAutoFillBackground(false);
    text->resize(text->Extent());
    scroller_->setWidget(text);
    scroller_->show();
  }
  if (scroller_ != nullptr) {
    scroller_->setGeometry(ToQRect(layout.text));
  } else {
    text->setGeometry(ToQRect(layout.text));
  }
  button_->setGeometry(ToQRect(layout.button));
  setFixedSize(layout.client.width, layout.client.height);
  move(layout.frame_position.x, layout.frame_position.y);
}

void MessageBoxWindow::FitToFrame(Size frame) {
  // Laid out for a smaller frame than the window manager drew (none is known
  // before the first box is mapped), a box as tall as the work area would
  // reach past it, its button under a panel or off the screen: lay it out
  // again for the real frame. A smaller frame only leaves a little room.
  if (frame.width <= measures_.frame.width && frame.height <= measures_.frame.height) return;
  measures_.frame = {std::max(frame.width, measures_.frame.width), std::max(frame.height, measures_.frame.height)};
  auto* text = static_cast<MessageText*>(text_);
  if (text->Extent().width() > MaxMessageTextWidth(measures_)) {
    text->LayOut(MessageWrapWidth(measures_.monitor), MaxMessageTextWidth(measures_));
    measures_.text = {text->Extent().width(), text->Extent().height()};
    if (scroller_ != nullptr) text->resize(text->Extent());
  }
  Arrange();
}

void MessageBoxWindow::Execute() {
  setWindowModality(Qt::ApplicationModal);
  QPointer<MessageBoxWindow> alive(this);
  QEventLoop loop;
  // The loop ends when the box is hidden (every way of closing it hides it)
  // or destroyed with the window it belongs to.
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  loop_ = &loop;
  show();
  MoveToCentre();
  button_->setFocus(Qt::OtherFocusReason);
  // QCoreApplication::exit ends every running loop, this one too.
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  if (!alive) return;
  loop_ = nullptr;
  // Told to quit while open: end as if cancelled.
  if (isVisible()) reject();
}

void MessageBoxWindow::setVisible(bool visible) {
  QDialog::setVisible(visible);
  if (!visible && loop_ != nullptr) loop_->quit();
}

bool MessageBoxWindow::event(QEvent* event) {
  // Under a window manager the real frame arrives only after the window is
  // mapped, and a box's frame may differ from its owner's (no resize handle):
  // centre once more when the window first moves into its frame.
  if (event->type() == QEvent::Move && awaiting_frame_ && windowHandle() &&
      !windowHandle()->frameMargins().isNull()) {
    awaiting_frame_ = false;
    MoveToCentre();
  }
  return QDialog::event(event);
}

void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (event->key() == Qt::Key_C && held == Qt::ControlModifier) {
    event->accept();
    Guarded([this] { CopyMessageBox(content_); });
    return;
  }
  QDialog::keyPressEvent(event);
}

// The frame's width and height: this window's own once it has one, else the
// frame of the window it belongs to (same window manager, same decoration).
Size MessageBoxWindow::EstimatedFrame() const {
  QMargins frame;
  if (windowHandle() != nullptr) frame = windowHandle()->frameMargins();
  if (frame.isNull() && parentWidget() != nullptr && parentWidget()->windowHandle() != nullptr) {
    frame = parentWidget()->windowHandle()->frameMargins();
  }
  return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void MessageBoxWindow::MoveToCentre() {
  const Size frame = EstimatedFrame();
  FitToFrame(frame);
  const Point at = CentredOn(FromQRect(screen_->geometry()), FromQRect(screen_->availableGeometry()),
                             {width() + frame.width, height() + frame.height});
  move(at.x, at.y);
}

MessageBoxWindow* OpenMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = dynamic_cast<MessageBoxWindow*>(widget); box != nullptr && box->isVisible()) return box;
  }
  return nullptr;
}

}  // namespace qt

void ShowMessageBox(const MessageBoxContent& content) {
  QPointer<QWidget> window = QApplication::activeWindow();
  if (!window && Application != nullptr && Application->MainForm() != nullptr) {
    QWidget* main = qt::Widget(*Application->MainForm());
    if (main != nullptr && main->isVisible()) window = main;
  }
  QPointer<qt::MessageBoxWindow> box = new qt::MessageBoxWindow(window, BoxScreen(window), content);
  box->Execute();
  delete box.data();
  // Give the activation back to the window the box came from; activated, it
  // gives the focus back to the control that had it.
  if (window && window->isVisible()) {
    window->activateWindow();
    window->raise();
  }
}

bool WriteSystemClipboard(std::string_view text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString copied = FromUtf8(text);
  clipboard->setText(copied, QClipboard::Clipboard);
  // On X11 the clipboard is a selection that we must own to serve: when the
  // server does not give it to us, what we set is not what others paste.
  // Asking the owner for its text instead could stall for seconds.
  if (clipboard->ownsClipboard()) return true;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return false;
  // Platforms without the notion of ownership keep the text in the process,
  // and reading it back tells.
  return clipboard->text(QClipboard::Clipboard) == copied;
}

void Beep() {
  if (QGuiApplication::instance() != nullptr) QApplication::beep();
}

}  // namespace platform
