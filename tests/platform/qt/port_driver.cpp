#include "tests/platform/port_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"
#include "tests/platform/qt/box_run.h"

namespace port_driver {
namespace {

// Where keys go: the focused widget, or the active window when none is.
QWidget* Target() {
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return QApplication::activeWindow();
}

// The application's palette before the first scheme a test applied.
std::optional<QPalette>& SavedPalette() {
  static std::optional<QPalette> saved;
  return saved;
}

Rgb Grabbed(QWidget* widget, platform::Point at) {
  const QColor colour = widget->grab().toImage().pixelColor(at.x, at.y);
  return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
          static_cast<std::uint8_t>(colour.blue())};
}

platform::Rect ToRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
  Qt::KeyboardModifiers result;
  if (modifiers & kShift) result |= Qt::ShiftModifier;
  if (modifiers & kControl) result |= Qt::ControlModifier;
  if (modifiers & kAlt) result |= Qt::AltModifier;
  return result;
}

}  // namespace

void Press(Key key, unsigned modifiers) {
  Qt::KeyboardModifiers qt_modifiers = QtModifiers(modifiers);
  Qt::Key qt_key = Qt::Key_unknown;
  switch (key) {
    case Key::kTab:
      qt_key = Qt::Key_Tab;
      break;
    case Key::kSpace:
      qt_key = Qt::Key_Space;
      break;
    case Key::kReturn:
      qt_key = Qt::Key_Return;
      break;
    case Key::kKeypadEnter:
      qt_key = Qt::Key_Enter;
      qt_modifiers |= Qt::KeypadModifier;
      break;
    case Key::kEscape:
      qt_key = Qt::Key_Escape;
      break;
    case Key::kLeft:
      qt_key = Qt::Key_Left;
      break;
    case Key::kRight:
      qt_key = Qt::Key_Right;
      break;
    case Key::kUp:
      qt_key = Qt::Key_Up;
      break;
    case Key::kDown:
      qt_key = Qt::Key_Down;
      break;
    case Key::kHome:
      qt_key = Qt::Key_Home;
      break;
    case Key::kEnd:
      qt_key = Qt::Key_End;
      break;
    case Key::kPageUp:
      qt_key = Qt::Key_PageUp;
      break;
    case Key::kPageDown:
      qt_key = Qt::Key_PageDown;
      break;
    case Key::kF1:
      qt_key = Qt::Key_F1;
      break;
    case Key::kLetterA:
      qt_key = Qt::Key_A;
      break;
    case Key::kLetterC:
      qt_key = Qt::Key_C;
      break;
    case Key::kLetterX:
      qt_key = Qt::Key_X;
      break;
  }
  QTest::keyClick(Target(), qt_key, qt_modifiers);
}

void Type(std::string_view utf8) {
  QTest::keyClicks(Target(), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

void LeftClick(const TControl& control, platform::Point at) {
  // Through the window, where Qt applies a modal box's block; a click sent
  // to the widget itself would pass it by.
  QWidget* widget = platform::qt::Widget(control);
  QWidget* window = widget->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(window, QPoint(at.x, at.y)));
}

bool BringToFront(const TForm& form) {
  QWidget* window = platform::qt::Widget(form);
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  return QTest::qWaitFor(condition, milliseconds);
}

int FormWindowCount() { return static_cast<int>(QApplication::topLevelWidgets().size()); }

std::string Caption(const TForm& form) { return platform::qt::Widget(form)->windowTitle().toStdString(); }

platform::Rect BoundsRect(const TForm& form) { return ToRect(platform::qt::Widget(form)->frameGeometry()); }

platform::Rect ControlArea(const TForm& form) { return ToRect(form.GetImpl().control_area->geometry()); }

int FontHeight(const TForm& form) { return platform::qt::Widget(form)->font().pixelSize(); }

platform::Size TextExtent(const TForm& form, std::string_view text) {
  const QFontMetrics metrics(platform::qt::Widget(form)->font());
  return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
          metrics.height()};
}

bool Visible(const TForm& form) { return platform::qt::Widget(form)->isVisible(); }

bool Enabled(const TForm& form) { return platform::qt::Widget(form)->isEnabled(); }

std::string Caption(const TLabel& label) {
  return static_cast<QLabel*>(platform::qt::Widget(label))->text().toStdString();
}

std::string Caption(const TButton& button) {
  return static_cast<QPushButton*>(platform::qt::Widget(button))->text().toStdString();
}

std::string AccessibleName(const TControl& control) {
  return platform::qt::Widget(control)->accessibleName().toStdString();
}

void Post(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::optional<platform::MessageBoxContent> BoxShownBy(const std::function<void()>& action,
                                                      const std::function<void()>& instead) {
  std::optional<platform::MessageBoxContent> seen;
  // Looks from every loop that runs until a box is up; gone with this call,
  // so an action that opens no box leaves no look behind.
  QTimer look;
  look.setInterval(0);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = platform::qt::OpenMessageBox();
    if (box == nullptr) return;
    look.stop();
    seen = box->Content();
    if (instead) {
      instead();
    } else {
      box->Button()->click();
    }
  });
  look.start();
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (auto* box = platform::qt::OpenMessageBox()) box->close();
  });
  guard.start(5000);
  action();
  if (!guard.isActive()) ADD_FAILURE() << "the box had to be closed by the guard";
  return seen;
}

bool BoxOpen() { return platform::qt::OpenMessageBox() != nullptr; }

BoxScrolling BoxScroll() {
  auto* box = platform::qt::OpenMessageBox();
  if (box == nullptr || box->TextScroller() == nullptr) return {};
  const QScrollBar* bar = box->TextScroller()->verticalScrollBar();
  return {bar->value(), bar->maximum()};
}

BoxVisit VisitBox(const platform::MessageBoxContent& content, const std::function<void()>& while_open) {
  const test_support::BoxRun run =
      test_support::RunBox(content, [&](platform::qt::MessageBoxWindow&) { while_open(); });
  return {.found = run.found, .open_after = run.open_after_body};
}

void ClickBoxButton() {
  auto* box = platform::qt::OpenMessageBox();
  if (box == nullptr) return ADD_FAILURE() << "no box to click";
  QWidget* button = box->Button();
  QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, button->mapTo(box, button->rect().center()));
}

// What the window manager does for the close box: it asks the window to
// close.
void CloseBoxFromItsFrame() {
  auto* box = platform::qt::OpenMessageBox();
  if (box == nullptr) return ADD_FAILURE() << "no box to close";
  box->windowHandle()->close();
}

std::string ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return {};
  if (data->hasHtml()) ADD_FAILURE() << "the clipboard should hold plain text alone";
  return data->data("text/plain").toStdString();
}

}  // namespace port_driver

namespace port_driver {

void ApplyColorScheme(const ColorScheme& scheme) {
  if (!SavedPalette()) SavedPalette() = QApplication::palette();
  const auto qt = [](Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); };
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, qt(scheme.face));
  palette.setColor(QPalette::Button, qt(scheme.face));
  palette.setColor(QPalette::Light, qt(scheme.highlight));
  palette.setColor(QPalette::Base, qt(scheme.window));
  palette.setColor(QPalette::WindowText, qt(scheme.window_text));
  palette.setColor(QPalette::Text, qt(scheme.window_text));
  palette.setColor(QPalette::ButtonText, qt(scheme.window_text));
  QApplication::setPalette(palette);
  // What the change posts for later (the window's new colours) runs too.
  QCoreApplication::sendPostedEvents();
  Settle();
}

void RestoreColorScheme() {
  if (!SavedPalette()) return;
  QApplication::setPalette(*SavedPalette());
  SavedPalette().reset();
  QCoreApplication::sendPostedEvents();
  Settle();
}

Rgb PixelAt(const TForm& form, platform::Point at) { return Grabbed(platform::qt::Widget(form), at); }

Rgb BoxPixelAt(platform::Point at) { return Grabbed(platform::qt::OpenMessageBox(), at); }

void SaveGrab(const TForm& form, const std::string& name) {
  if (!qEnvironmentVariableIsSet("KOTORINA_SAVE_GRAB")) return;
  platform::qt::Widget(form)->grab().save(qEnvironmentVariable("KOTORINA_SAVE_GRAB") + "/" +
                                          QString::fromStdString(name) + ".png");
}

bool SegmentsEmojiSequences() { return true; }

namespace {
std::optional<std::string> saved_lc_all;
bool lc_all_saved = false;
}  // namespace

void SetSystemDecimalComma(bool comma) {
  // The regional settings of a Linux desktop are the locale variables.
  if (!lc_all_saved) {
    const char* value = std::getenv("LC_ALL");
    saved_lc_all = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    lc_all_saved = true;
  }
  if (comma) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
  } else if (saved_lc_all) {
    setenv("LC_ALL", saved_lc_all->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
}

void AnnounceSettingsChange(int times) {
  for (int i = 0; i < times; ++i) {
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
  }
}

}  // namespace port_driver
