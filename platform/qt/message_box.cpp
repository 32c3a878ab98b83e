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
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/application.h"
#include "platform/box_owner.h"
#include "platform/error_boundary.h"
#include "platform/error_box.h"
#include "platform/message_box_layout.h"
#include "platform/message_display.h"
#include "platform/message_text_layout.h"
#include "platform/phase_marks.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"
#include "platform/qt/window_frame.h"
#include "platform/text_scroll.h"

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

// A line of the message longer than this is shown as several (platform/
// message_display.h), each measured on its own and only once it shows: a
// pasted text of millions of characters costs no more to show than its
// first screenful.
constexpr std::size_t kLongestShownLine = 1024;

QString FromUtf16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The box's font measuring runs for the layout: each character's advance
// from the font, scaled so that they add up to the run's width as shaped
// whole (kerning and all), each unit's advance the step of its rounded
// position. Shaping the run once and reading each character's advance from
// the font's cache keeps the cost in proportion to the run's length.
class FontMeasure : public TextMeasure {
 public:
  explicit FontMeasure(const QFont& font) : font_(font), metrics_(font), line_height_(QFontMetrics(font).height()) {}
  int LineHeight() const override { return line_height_; }
  void Advances(std::u16string_view run, std::vector<int>& advances) const override {
    std::vector<qreal> own(run.size(), 0);
    qreal sum = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
      const QChar c(run[i]);
      // What the shaping draws with the character before it, or not at all
      // (the direction marks around a quoted entry), takes no room of its
      // own.
      const QChar::Category category = c.category();
      if (c.isLowSurrogate() || category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
          category == QChar::Other_Format) {
        continue;
      }
      if (c.isHighSurrogate() && i + 1 < run.size()) {
        own[i] = metrics_.horizontalAdvance(FromUtf16(run.substr(i, 2)));
      } else {
        own[i] = Advance(c);
      }
      sum += own[i];
    }
    const qreal whole = metrics_.horizontalAdvance(FromUtf16(run));
    const qreal scale = sum > 0 ? whole / sum : 1;
    qreal x = 0;
    int before = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
      x += own[i] * scale;
      const int rounded = static_cast<int>(std::lround(x));
      advances[i] = std::max(0, rounded - before);
      before = std::max(before, rounded);
    }
  }

 private:
  // A character's own advance, kept for the next box in the same font: the
  // font's own lookup costs more than the rest of a short message's layout.
  qreal Advance(QChar c) const {
    if (const auto known = advances_->find(c.unicode()); known != advances_->end()) return known->second;
    const qreal advance = metrics_.horizontalAdvance(c);
    if (advances_->size() < kKeptAdvances) advances_->emplace(c.unicode(), advance);
    return advance;
  }

  static constexpr std::size_t kKeptAdvances = 4096;
  using Advances_ = std::unordered_map<char16_t, qreal>;
  static Advances_& KeptAdvances(const QFont& font) {
    static std::map<QString, Advances_> kept;
    return kept[font.key()];
  }

  QFont font_;
  QFontMetricsF metrics_;
  Advances_* advances_ = &KeptAdvances(font_);
  int line_height_;
};

// The message as a static text, laid out by the box's rule (platform/
// message_text_layout.h) and painted only where it shows. It stays a QLabel
// holding the message, each line end a line feed, so that accessibility
// tools read it line by line.
class MessageText : public QLabel {
 public:
  MessageText(const MessageBoxContent& content, const QFont& font, const DialogUnits& units, QWidget* parent)
      : QLabel(parent), measure_(font) {
    std::vector<ShownLine> shown = ShownLines(content.text, content.quoted, kLongestShownLine);
    QString read;
    read.reserve(static_cast<qsizetype>(content.text.size()));
    for (const ShownLine& line : shown) {
      read += FromUtf8(std::string_view(content.text).substr(line.message_from, line.message_to - line.message_from));
      if (line.ends_message_line) read += u'\n';
    }
    layout_ = std::make_unique<MessageTextLayout>(std::move(shown), measure_, 8 * units.average_char_width);
    setTextFormat(Qt::PlainText);
    setText(read);
    setFont(font);
  }

  // Lays the text out within `wrap_width`, a word wider than that widening
  // it up to `max_width`; measures no further down than `max_height`.
  void LayOut(int wrap_width, int max_width, int max_height) {
    layout_->LayOut(wrap_width, max_width, max_height);
    extent_ = QSize(layout_->Extent().width, layout_->Extent().height);
  }

  QSize Extent() const { return extent_; }
  QSize sizeHint() const override { return extent_; }
  QSize minimumSizeHint() const override { return extent_; }

  // What the lines show, isolate marks included, one line feed between two.
  QString ShownText() const {
    QStringList lines;
    for (std::size_t i = 0; i < layout_->ParagraphCount(); ++i) lines << FromUtf8(layout_->Paragraph(i));
    return lines.join(u'\n');
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = event->rect();
    const int height_before = extent_.height();
    const int line_height = layout_->LineHeight();
    for (const MessageTextLayout::Line& line : layout_->LinesMeeting(area.top(), area.bottom() + 1)) {
      for (const MessageTextLayout::Piece& piece : line.pieces) {
        if (piece.left > area.right()) continue;
        painter.drawText(QRect(piece.left, line.top, std::max(1, width() - piece.left), line_height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, FromUtf16(piece.text));
      }
    }
    extent_.setHeight(layout_->Extent().height);
    // A paragraph measured now may be taller or shorter than estimated: the
    // scroll area learns the new height once this paint is done, and a view
    // scrolled to the end stays at the end.
    if (extent_.height() != height_before) {
      QMetaObject::invokeMethod(
          this,
          [this] {
            auto* scroller = qobject_cast<QScrollArea*>(parentWidget() ? parentWidget()->parentWidget() : nullptr);
            if (scroller == nullptr) {
              resize(extent_);
              update();
              return;
            }
            QScrollBar* bar = scroller->verticalScrollBar();
            TextScroll scroll(height(), scroller->viewport()->height(), layout_->LineHeight(), bar->value());
            scroll.ContentChanged(extent_.height());
            resize(extent_);
            bar->setValue(scroll.Position());
            update();
          },
          Qt::QueuedConnection);
    }
  }

 private:
  FontMeasure measure_;
  std::unique_ptr<MessageTextLayout> layout_;
  QSize extent_;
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

  MarkPhase("box_measures");
  auto* text = new MessageText(content, font(), units, this);
  text->LayOut(MessageWrapWidth(measures.monitor), MaxMessageTextWidth(measures), MaxMessageTextHeight(measures));
  MarkPhase("box_text");
  measures.text = {text->Extent().width(), text->Extent().height()};
  text_ = text;

  button_ = new QPushButton(FromUtf8(content.button), this);
  button_->setDefault(true);
  button_->setAutoDefault(true);
  // The one button is the default and the cancel button at once: every way
  // out of the box ends it as cancelled.
  connect(button_, &QPushButton::clicked, this, &QDialog::reject);
  button_->installEventFilter(this);

  Arrange();
  MarkPhase("box_built");
}

QString MessageBoxWindow::ShownText() const { return static_cast<const MessageText*>(text_)->ShownText(); }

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
    text->LayOut(MessageWrapWidth(measures_.monitor), MaxMessageTextWidth(measures_), MaxMessageTextHeight(measures_));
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
  MarkPhase("box_shown");
  MoveToCentre();
  button_->setFocus(Qt::OtherFocusReason);
  MarkPhase("box_placed");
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
  if (event->type() == QEvent::Move && awaiting_frame_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
    awaiting_frame_ = false;
    LastFrameSeen() = windowHandle()->frameMargins();
    MoveToCentre();
  }
  if (event->type() == QEvent::Paint) MarkPhase("box_paint");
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
  if (TakeBoxKey(*event)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool MessageBoxWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == button_ && event->type() == QEvent::KeyPress && TakeBoxKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool MessageBoxWindow::TakeBoxKey(const QKeyEvent& event) {
  QScrollBar* bar = scroller_ != nullptr ? scroller_->verticalScrollBar() : nullptr;
  TextScroll scroll(text_->height(), bar != nullptr ? scroller_->viewport()->height() : 0,
                    QFontMetrics(text_->font()).height(), bar != nullptr ? bar->value() : 0);
  switch (PressBoxKey(qt::StrokeOf(event), bar != nullptr ? &scroll : nullptr)) {
    case BoxKeyAction::kEndsTheBox:
      reject();
      return true;
    case BoxKeyAction::kTaken:
      if (bar != nullptr) bar->setValue(scroll.Position());
      return true;
    case BoxKeyAction::kNotTheBoxs:
      break;
  }
  return false;
}

// The frame's width and height: this window's own once it has one, else the
// frame the program's windows were last seen in (same window manager, same
// decoration), which asks the server nothing: so the box is laid out once,
// with the frame it will have.
Size MessageBoxWindow::EstimatedFrame() const {
  QMargins frame;
  if (windowHandle() != nullptr && !awaiting_frame_) frame = windowHandle()->frameMargins();
  if (frame.isNull()) frame = LastFrameSeen();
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
  MarkPhase("box_open");
  // Qt has no application window of its own: a box with no window to
  // belong to is a window of its own.
  const BoxWindowSystem<QPointer<QWidget>> windows{
      .active = [] { return QPointer<QWidget>(QApplication::activeWindow()); },
      .window_of = [](const TForm& form) { return QPointer<QWidget>(qt::Widget(form)); },
      .shows = [](const QPointer<QWidget>& window) { return window && window->isVisible(); },
      .activate =
          [](const QPointer<QWidget>& window) {
            window->activateWindow();
            window->raise();
          },
  };
  RunOwnedBox(windows, [&](const QPointer<QWidget>& owner) {
    QPointer<qt::MessageBoxWindow> box = new qt::MessageBoxWindow(owner, BoxScreen(owner), content);
    box->Execute();
    delete box.data();
  });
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

// The desktops Qt runs on have no message box of the system's own: Qt draws
// every box, so the error box is the program's.
bool ShowSystemErrorBox(const MessageBoxContent&) { return false; }

}  // namespace platform
