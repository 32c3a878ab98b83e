#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "platform/application_title.h"
#include "platform/icon_file.h"
#include "platform/locale_settings.h"
#include "platform/qt/empty_caption.h"
#include "platform/qt/native.h"
#include "platform/qt/taskbar_entry.h"

namespace {

const QEvent::Type kSettingsChanged = static_cast<QEvent::Type>(QEvent::registerEventType());

bool IsSettingsAnnouncement(QObject* watched, QEvent::Type type) {
  switch (type) {
    case QEvent::LocaleChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
      return watched == QCoreApplication::instance();
    case QEvent::ThemeChange:
      // Sent to each window when the desktop's theme settings change.
      return qobject_cast<QWindow*>(watched) != nullptr;
    default:
      return false;
  }
}

// What a window of the program carries besides what Qt writes for it: the
// icon at every size, an empty caption kept empty, and while there is a main
// window, a taskbar entry for it alone. Show comes after the native window
// is made and before it is mapped.
void MarkWindow(QWidget* window, const QWidget* main, QEvent::Type type, std::span<const std::uint32_t> icon) {
  if (!window->isWindow() || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog)) return;
  if (type == QEvent::Show) platform::qt::SetIconImages(window, icon);
  platform::qt::KeepEmptyCaptionEmpty(window);
  if (type == QEvent::Show && main != nullptr && window != main) platform::qt::KeepOffTaskbar(window);
}

// The icon at every size there is, so that a scaled title bar, a task
// switcher or a dock gets a sharp one: the .ico file's image, then each
// rendering, as _NET_WM_ICON holds them (each image's width, height and
// pixels). A rendering that is an image of an .ico file is copied straight
// in; a PNG file is decoded.
std::vector<std::uint32_t> IconImages(const platform::Bitmap& icon, const platform::ProgramIdentity& identity) {
  std::size_t length = icon.Empty() ? 0 : 2 + icon.pixels.size();
  for (const std::span<const std::uint8_t> rendering : identity.icon_renderings) {
    length += 2 + platform::IconImagePixels(rendering);
  }
  std::vector<std::uint32_t> images;
  images.reserve(length);
  if (!icon.Empty()) {
    images.push_back(static_cast<std::uint32_t>(icon.width));
    images.push_back(static_cast<std::uint32_t>(icon.height));
    images.insert(images.end(), icon.pixels.begin(), icon.pixels.end());
  }
  for (const std::span<const std::uint8_t> rendering : identity.icon_renderings) {
    if (platform::AppendIconImage(rendering, images)) continue;
    QImage png = QImage::fromData(rendering.data(), static_cast<int>(rendering.size()), "PNG");
    if (png.isNull()) continue;
    png = png.convertToFormat(QImage::Format_ARGB32);
    images.push_back(static_cast<std::uint32_t>(png.width()));
    images.push_back(static_cast<std::uint32_t>(png.height()));
    for (int y = 0; y < png.height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(png.constScanLine(y));
      images.insert(images.end(), row, row + png.width());
    }
  }
  return images;
}

}  // namespace

// The application's watch over Qt's events: the desktop's announcements of
// changed settings, and what happens to the main window.
struct TApplication::Impl : QObject {
  explicit Impl(TApplication& application) : application_(application) {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

  void FollowMainWindowState(Qt::WindowStates old_state);
  QWidget* MainWindow() const {
    return application_.main_form_ ? platform::qt::Widget(*application_.main_form_) : nullptr;
  }

  TApplication& application_;
  QIcon icon;
  std::vector<std::uint32_t> icon_images;
  std::vector<QPointer<QWidget>> minimized_with_main;
};

void TApplication::Impl::FollowMainWindowState(Qt::WindowStates old_state) {
  QWidget* main = MainWindow();
  const bool minimized = main->windowState() & Qt::WindowMinimized;
  const bool was_minimized = old_state & Qt::WindowMinimized;
  if (minimized && !was_minimized) {
    // Minimizing the main window minimizes the program as a whole: its other
    // windows go too, and only the taskbar entry stays.
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window == main || !window->isVisible() || (window->windowState() & Qt::WindowMinimized)) continue;
      window->setWindowState(window->windowState() | Qt::WindowMinimized);
      minimized_with_main.emplace_back(window);
    }
  } else if (!minimized && was_minimized) {
    for (const QPointer<QWidget>& window : minimized_with_main) {
      if (window && window->isVisible()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    minimized_with_main.clear();
  }
}

bool TApplication::Impl::eventFilter(QObject* watched, QEvent* event) {
  if (IsSettingsAnnouncement(watched, event->type())) application_.NoteSettingsChange();
  QWidget* main = MainWindow();
  if ((event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) && watched->isWidgetType()) {
    MarkWindow(static_cast<QWidget*>(watched), main, event->type(), icon_images);
  }
  if (main == nullptr || watched != main) return false;
  switch (event->type()) {
    case QEvent::Close:
      // Nothing vetoes closing the main window; it ends the program.
      application_.Terminate();
      break;
    case QEvent::WindowStateChange:
      platform::Guarded([&] { FollowMainWindowState(static_cast<QWindowStateChangeEvent*>(event)->oldState()); });
      break;
    case QEvent::Show:
    case QEvent::WinIdChange:
    case QEvent::WindowTitleChange:
    case QEvent::IconTextChange:
      platform::qt::LabelTaskbarEntry(main, QString::fromStdString(application_.title_));
      break;
    default:
      break;
  }
  return false;
}

bool TApplication::Impl::event(QEvent* event) {
  if (event->type() == kSettingsChanged) {
    application_.ReadSettings();
    return true;
  }
  return QObject::event(event);
}

TApplication::TApplication(std::string_view executable_path, const platform::ProgramIdentity& identity)
    : title_(platform::TitleFromExecutablePath(executable_path)), impl_(std::make_unique<Impl>(*this)) {
  if (Application == nullptr) Application = this;
  // Qt's own icon is the .ico file's image alone: Qt would convert every
  // size it holds for every window it makes (the result dialog's too), and
  // that took more than half the time a box needed to appear. On X11 each
  // window gets every size from icon_images, prepared once (MarkWindow).
  const platform::Bitmap bitmap = platform::DecodeIconFile(identity.icon_file);
  if (!bitmap.Empty()) {
    const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                       bitmap.width * 4, QImage::Format_ARGB32);
    impl_->icon.addPixmap(QPixmap::fromImage(image.copy()));
  }
  impl_->icon_images = IconImages(bitmap, identity);
  // A Wayland compositor matches the windows to the desktop entry by this.
  if (!identity.desktop_entry.empty()) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(identity.desktop_entry));
  }
  // The class hint of every window Qt creates carries the title; and closing
  // the main window, not the last one, ends the program.
  if (!title_.empty()) QCoreApplication::setApplicationName(QString::fromStdString(title_));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(impl_->icon);
  QCoreApplication::instance()->installEventFilter(impl_.get());
  previous_reporter_ = platform::SetErrorReporter([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
  DestroyForms();
  platform::SetErrorReporter(std::move(previous_reporter_));
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(impl_.get());
  if (Application == this) Application = nullptr;
}

void TApplication::WatchMainForm() {
  QWidget* main = platform::qt::Widget(*main_form_);
  // The taskbar entry shows the title; the title bar keeps the caption.
  main->setWindowIconText(QString::fromStdString(title_));
  // Its events are watched by the application-wide filter, which sees every
  // event: a filter on the window as well handled each of them twice (the
  // icon's images were written twice before the first map).
}

void TApplication::ForgetMainForm() { impl_->minimized_with_main.clear(); }

void TApplication::CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void TApplication::RunEventLoop() { QCoreApplication::exec(); }

void TApplication::PostSettingsRead() { QCoreApplication::postEvent(impl_.get(), new QEvent(kSettingsChanged)); }

void TApplication::Terminate() {
  QMetaObject::invokeMethod(
      impl_.get(), [this] { EndLoop(); }, Qt::QueuedConnection);
}

void TApplication::EndLoop() {
  terminated_ = true;
  // Ends every running loop, a box's included.
  QCoreApplication::exit(0);
}
