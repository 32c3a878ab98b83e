#include "platform/form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/control_keys.h"
#include "platform/form_layout.h"
#include "platform/phase_marks.h"
#include "platform/qt/colors.h"
#include "platform/qt/font.h"
#include "platform/qt/native.h"
#include "platform/qt/window_frame.h"
#include "platform/window_placement.h"

namespace {

using platform::BorderStyle;
using platform::WindowDescription;

Qt::WindowFlags FrameFlags(const WindowDescription& window) {
  Qt::WindowFlags flags = Qt::Window;
  if (window.border_style == BorderStyle::kNone) return flags | Qt::FramelessWindowHint;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (window.border_icons.system_menu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (window.border_style != BorderStyle::kDialog) {
    if (window.border_icons.minimize) flags |= Qt::WindowMinimizeButtonHint;
    if (window.border_icons.maximize) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

// The window's ground and text in the colours its description names, as the
// current scheme gives them; its controls inherit them.
void ApplyColors(QWidget* widget, const TForm& form) {
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, platform::qt::ToQColor(form.Color()));
  colours.setColor(QPalette::WindowText, platform::qt::ToQColor(form.FontColor()));
  widget->setPalette(colours);
}

Qt::WindowStates ToQt(platform::WindowState state) {
  switch (state) {
    case platform::WindowState::kMinimized:
      return Qt::WindowMinimized;
    case platform::WindowState::kMaximized:
      return Qt::WindowMaximized;
    case platform::WindowState::kNormal:
      break;
  }
  return Qt::WindowNoState;
}

// Getting the focus back with the window (after a dialog, say) or from a
// popup (the field's context menu) keeps what the control had; a press of
// the left button places the caret.
platform::FocusEntry EntryOf(const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      return platform::FocusEntry::kWindowReturns;
    case Qt::MouseFocusReason: {
      // A press of another button (the right one, for the context menu)
      // enters as Tab would.
      const Qt::MouseButtons held = QGuiApplication::mouseButtons();
      return held != Qt::NoButton && !(held & Qt::LeftButton) ? platform::FocusEntry::kOther
                                                              : platform::FocusEntry::kLeftPress;
    }
    default:
      return platform::FocusEntry::kOther;
  }
}

// The window itself: it keeps its size fitted to its controls, stands where
// it was designed to as far as its screen allows, and gives the first
// control of the Tab cycle the focus when it is first activated.
class FormWidget : public QWidget {
 public:
  FormWidget(TForm& form, const WindowDescription& window)
      : QWidget(nullptr, FrameFlags(window)), form_(form), designed_position_(window.left, window.top) {}

  void WatchControl(QWidget* control) { control->installEventFilter(this); }

 protected:
  bool event(QEvent* event) override {
    // Activation comes before Qt restores the window's focus, which then
    // finds it where the form has put it.
    if (event->type() == QEvent::WindowActivate) form_.Activated();
    if (event->type() == QEvent::Move) FollowFraming();
    if (event->type() == QEvent::Paint) platform::MarkPhase("paint");
    switch (event->type()) {
      case QEvent::ApplicationPaletteChange:
      case QEvent::StyleChange:
      case QEvent::ThemeChange:
        FollowScheme();
        break;
      default:
        break;
    }
    return QWidget::event(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (TControl* control = platform::qt::ControlOf(static_cast<QWidget*>(watched))) {
          if (platform::TakeKey(*control, platform::qt::StrokeOf(*static_cast<QKeyEvent*>(event)))) {
            event->accept();
            return true;
          }
        }
        break;
      case QEvent::FocusIn:
        if (TControl* control = platform::qt::ControlOf(static_cast<QWidget*>(watched))) {
          form_.ControlEntered(*control, EntryOf(static_cast<QFocusEvent&>(*event)));
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        form_.AdjustSize();
        break;
      default:
        break;
    }
    return QWidget::eventFilter(watched, event);
  }

  // Placed once, when first shown, before the toolkit makes the native
  // window (a window moved before that stands with its frame where it is
  // put); where the user moves it later is the user's business.
  void setVisible(bool visible) override {
    if (visible && placing_ == Placing::kNotYet) {
      form_.AdjustSize();
      placing_ = Placing::kAwaitingFrame;
      MoveInside(designed_position_);
    }
    QWidget::setVisible(visible);
  }

  void showEvent(QShowEvent* event) override {
    form_.AdjustSize();
    QWidget::showEvent(event);
  }

  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) KeepFixedSize();
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    KeepFixedSize();
  }

 private:
  // The desktop's scheme changed while the program runs: once the change is
  // done (a platform theme may change the style, then the palette, and tell
  // every widget), the window's colours are set again from the new scheme.
  // A style's polish can leave the controls with palettes of their own made
  // from the scheme's, which would hide the window's: those that have no
  // colour of their own inherit the window's again, and those that have
  // hear of the change from here, as Qt tells only the top-level window.
  void FollowScheme() {
    if (scheme_pending_) return;
    scheme_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          scheme_pending_ = false;
          ApplyColors(this, form_);
          form_.GetImpl().control_area->setPalette(QPalette());
          QEvent changed(QEvent::ApplicationPaletteChange);
          for (TControl* control : form_.Controls()) {
            QWidget* widget = platform::qt::Widget(*control);
            if (!control->Color()) widget->setPalette(QPalette());
            QCoreApplication::sendEvent(widget, &changed);
          }
        },
        Qt::QueuedConnection);
  }

  // Maximised or not, a window with a fixed size keeps it. A window system
  // that forces another size on it (a maximise that ignores the size hints)
  // is answered once the event at hand is done.
  void KeepFixedSize() {
    if (minimumSize() != maximumSize() || size() == maximumSize() || restore_pending_) return;
    restore_pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          restore_pending_ = false;
          if (size() != maximumSize()) resize(maximumSize());
        },
        Qt::QueuedConnection);
  }

  // The work area of the screen at the designed position, and the frame's
  // size: until a window manager has framed the window, its frame is taken
  // as none.
  QRect WorkArea() const {
    const QScreen* screen = QGuiApplication::screenAt(designed_position_);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
  }
  QSize FrameSize() const {
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    return size().grownBy(frame);
  }

  // Moves the window to where `wanted` leaves its whole frame inside the
  // work area, if it is not there.
  void MoveInside(QPoint wanted) {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    const QRect area = WorkArea();
    if (area.isEmpty()) return;
    const QSize frame = FrameSize();
    const platform::Point at = platform::KeptInside({area.x(), area.y(), area.width(), area.height()},
                                                    {wanted.x(), wanted.y()}, {frame.width(), frame.height()});
    placed_at_ = QPoint(at.x, at.y);
    if (pos() != placed_at_) move(placed_at_);
  }

  // The first move into the window manager's frame tells the frame's size:
  // unless someone has moved the window meanwhile, it is placed again, frame
  // and all. (Asking for the frame's size refreshes what Qt knows of it, so
  // that the move is taken for the frame's and not for the window's inside.)
  void FollowFraming() {
    if (placing_ != Placing::kAwaitingFrame || windowHandle() == nullptr || windowHandle()->frameMargins().isNull()) {
      return;
    }
    placing_ = Placing::kDone;
    platform::qt::LastFrameSeen() = windowHandle()->frameMargins();
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (pos() == placed_at_) MoveInside(designed_position_);
        },
        Qt::QueuedConnection);
  }

  enum class Placing { kNotYet, kAwaitingFrame, kDone };

  TForm& form_;
  // Where the description puts the frame, and where it was put last.
  const QPoint designed_position_;
  QPoint placed_at_;
  Placing placing_ = Placing::kNotYet;
  bool restore_pending_ = false;
  bool scheme_pending_ = false;
};

}  // namespace

namespace platform::qt {

KeyStroke StrokeOf(const QKeyEvent& event) {
  KeyStroke stroke;
  switch (event.key()) {
    case Qt::Key_Backtab:
      stroke.shift = true;
      [[fallthrough]];
    case Qt::Key_Tab:
      stroke.key = ControlKey::kTab;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      stroke.key = ControlKey::kEnter;
      break;
    case Qt::Key_Escape:
      stroke.key = ControlKey::kEscape;
      break;
    case Qt::Key_Left:
      stroke.key = ControlKey::kLeft;
      break;
    case Qt::Key_Right:
      stroke.key = ControlKey::kRight;
      break;
    case Qt::Key_Up:
      stroke.key = ControlKey::kUp;
      break;
    case Qt::Key_Down:
      stroke.key = ControlKey::kDown;
      break;
    case Qt::Key_PageUp:
      stroke.key = ControlKey::kPageUp;
      break;
    case Qt::Key_PageDown:
      stroke.key = ControlKey::kPageDown;
      break;
    case Qt::Key_Home:
      stroke.key = ControlKey::kHome;
      break;
    case Qt::Key_End:
      stroke.key = ControlKey::kEnd;
      break;
    default:
      break;
  }
  const Qt::KeyboardModifiers held = event.modifiers();
  stroke.shift = stroke.shift || (held & Qt::ShiftModifier);
  stroke.control = (held & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
  stroke.alt = (held & Qt::AltModifier) != 0;
  stroke.repeated = event.isAutoRepeat();
  return stroke;
}

}  // namespace platform::qt

TForm::TForm(TObject* /*owner*/, const platform::FormDescription& description, const platform::HandlerTable& handlers,
             int pixels_per_inch)
    : name_(description.name),
      border_width_(std::max(0, description.window.border_width)),
      auto_size_(description.window.auto_size) {
  try {
    Build(description, handlers, pixels_per_inch);
  } catch (...) {
    // No destructor runs for a window whose building failed: take down what
    // was built, or its hidden top-level widget would outlive it.
    owned_controls_.clear();
    if (impl_ != nullptr) delete impl_->window.data();
    throw;
  }
}

void TForm::MakeWindow(const WindowDescription& window, int pixels_per_inch) {
  impl_ = std::make_unique<Impl>();
  auto* widget = new FormWidget(*this, window);
  impl_->window = widget;
  impl_->control_area = new QWidget(widget);
  widget->setObjectName(QString::fromStdString(name_));
  widget->setWindowTitle(QString::fromStdString(window.caption));
  widget->move(window.left, window.top);

  ApplyColors(widget, *this);
  widget->setAutoFillBackground(true);

  // The font first follows the screen's density; the layout then follows the
  // font (TForm::CreateControls).
  widget->setFont(platform::qt::MakeFont(window.font.name, platform::ScaledFontHeight(window, pixels_per_inch)));

  if (!auto_size_) {
    widget->resize(window.width, window.height);
    impl_->control_area->setGeometry(
        widget->rect().adjusted(border_width_, border_width_, -border_width_, -border_width_));
  }
  if (window.window_state != platform::WindowState::kNormal) widget->setWindowState(ToQt(window.window_state));
}

TForm::~TForm() {
  owned_controls_.clear();
  delete impl_->window.data();
}

void TForm::ArrangeControls() {
  auto* window = static_cast<FormWidget*>(impl_->window.data());
  // Windowed controls lie above every painted one, in their own order.
  for (TControl* control : controls_) {
    if (control->Windowed()) platform::qt::Widget(*control)->raise();
    window->WatchControl(platform::qt::Widget(*control));
  }
  for (std::size_t i = 1; i < tab_order_.size(); ++i) {
    QWidget::setTabOrder(platform::qt::Widget(*tab_order_[i - 1]), platform::qt::Widget(*tab_order_[i]));
  }
}

int TForm::TextHeight() const { return platform::qt::TextHeight(impl_->window->font()); }

void TForm::SetControlAreaSize(platform::Size size) {
  impl_->control_area->setGeometry(border_width_, border_width_, size.width, size.height);
  impl_->window->setFixedSize(size.width + 2 * border_width_, size.height + 2 * border_width_);
}

void TForm::Show() { impl_->window->show(); }

void TForm::Close() { impl_->window->close(); }

platform::WindowState TForm::State() const {
  const Qt::WindowStates state = impl_->window->windowState();
  if (state & Qt::WindowMinimized) return platform::WindowState::kMinimized;
  if (state & Qt::WindowMaximized) return platform::WindowState::kMaximized;
  return platform::WindowState::kNormal;
}

void TForm::SetState(platform::WindowState state) { impl_->window->setWindowState(ToQt(state)); }
