// The application object on the Qt port, with small windows of the tests'
// own: its icon, the error box modal over the main window and the loop going
// on after it, the backstop at the top of the dispatch, the program
// minimized as a whole, the taskbar entry's text, the settings read again
// when the desktop announces a change, the start command and the title on
// Linux. What every port shares is tested in tests/platform.
#include "platform/application.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/application_title.h"
#include "platform/error_boundary.h"
#include "platform/form.h"
#include "platform/locale_settings.h"
#include "platform/message_box.h"
#include "platform/qt/message_box_window.h"
#include "platform/qt/native.h"
#include "platform/show_command.h"
#include "tests/lib/sample_pictures.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);
DECLARE_EXCEPTION_CLASS(ETestAbort, EAbort);

using platform::qt::MessageBoxWindow;
using platform::qt::OpenMessageBox;

platform::FormDescription MainDescription() {
  platform::FormDescription description;
  description.name = "MainForm";
  description.class_name = "TMainForm";
  description.window.caption = "コトリナくん";
  description.window.left = 60;
  description.window.top = 60;
  description.window.width = 240;
  description.window.height = 120;
  description.controls = {small_form::Control("Edit1", "TEdit", {8, 8, 100, 20}, "", 0)};
  return description;
}

class TMainForm : public TForm {
 public:
  explicit TMainForm(TObject* owner) : TForm(owner, MainDescription()) {}
};

QWidget* Window(const TForm* form) { return form ? platform::qt::Widget(*form) : nullptr; }

struct SeenBox {
  platform::MessageBoxContent content;
  bool modal = false;
  bool owned_by_main_window = false;
};

// Waits (from the event loop) for a message box to come up, notes what it
// shows, then presses its button, or runs `instead` in place of that.
void DismissBoxWhenShown(std::vector<SeenBox>& seen, std::function<void()> instead = nullptr) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, &seen, instead] {
    MessageBoxWindow* box = OpenMessageBox();
    if (box == nullptr) return;
    timer->stop();
    timer->deleteLater();
    QWidget* main = Application ? Window(Application->MainForm()) : nullptr;
    seen.push_back({box->Content(),
                    box->windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == box,
                    main != nullptr && box->parentWidget() == main});
    if (instead) {
      instead();
    } else {
      box->Button()->click();
    }
  });
  timer->start();
}

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ =
        std::make_unique<TApplication>("/opt/Tools/HCCALC", platform::ProgramIdentity{.icon_file = SampleIconFile()});
  }
  void TearDown() override {
    application_.reset();
    QApplication::processEvents();
  }

  // Runs the loop until one of the posted actions quits it, or fails after
  // ten seconds.
  static void RunLoopUntilQuit(QEventLoop& loop) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, [&loop] {
      ADD_FAILURE() << "event loop did not finish";
      loop.quit();
    });
    guard.start(10000);
    loop.exec();
  }

  // A reference for CreateForm. The application object empties it when it
  // destroys the window, which is in TearDown, after the test body: so it
  // lives here, not on the test body's stack.
  TMainForm*& FormReference() { return form_references_.emplace_back(nullptr); }

  std::deque<TMainForm*> form_references_;
  std::unique_ptr<TApplication> application_;
};

TEST_F(ApplicationTest, TheWindowIconIsTheMainIcon) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes().value(0), QSize(32, 32));
}

TEST_F(ApplicationTest, TheIconIsTheIconFileAsQtsOwnReaderSeesIt) {
  const auto file = SampleIconFile();
  QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "ico");
  const QImage reference = reader.read();
  if (reference.isNull()) GTEST_SKIP() << "Qt's ico reader is not installed";
  const QImage theirs = reference.convertToFormat(QImage::Format_ARGB32);
  const QImage ours = QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(ours.size(), theirs.size());
  int opaque = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
      if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
      ++opaque;
      EXPECT_EQ(a, b) << x << "," << y;
    }
  }
  EXPECT_GT(opaque, 0);
}

TEST_F(ApplicationTest, ACommandErrorShowsTheBoxAndTheLoopGoesOn) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  form->Show();
  Window(form)->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window(form)));

  std::vector<SeenBox> seen;
  std::vector<std::string> log;
  QEventLoop loop;
  DismissBoxWhenShown(seen);
  QTimer::singleShot(0, [&] {
    platform::Guarded([&] {
      log.push_back("command");
      throw ETestError("\"abc\" は有効な数値ではありません");
    });
    log.push_back("after report");
    QTimer::singleShot(0, [&] {
      log.push_back("next event");
      loop.quit();
    });
  });
  RunLoopUntilQuit(loop);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].content.caption, "Hccalc");
  EXPECT_EQ(seen[0].content.text, "\"abc\" は有効な数値ではありません.");
  EXPECT_EQ(seen[0].content.icon, platform::MessageIcon::kStop);
  EXPECT_EQ(seen[0].content.copy, platform::CopyScope::kText);
  EXPECT_TRUE(seen[0].modal);
  EXPECT_TRUE(seen[0].owned_by_main_window);
  EXPECT_EQ(log, (std::vector<std::string>{"command", "after report", "next event"}));
  EXPECT_EQ(OpenMessageBox(), nullptr);
  EXPECT_TRUE(port_driver::Enabled(*form));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == Window(form); }));
}

// An error that escapes an event handler outside any Guarded call is caught
// at the top of the dispatch and reported; the loop goes on.
class ThrowingWidget : public QWidget {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw ETestError("from an event handler");
    return QWidget::event(event);
  }
};

TEST_F(ApplicationTest, AnErrorEscapingAnEventHandlerIsReportedByTheBackstop) {
  ThrowingWidget widget;
  std::vector<SeenBox> seen;
  DismissBoxWhenShown(seen);
  bool went_on = false;
  QEventLoop loop;
  QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
  QTimer::singleShot(0, &loop, [&] {
    QTimer::singleShot(0, &loop, [&] {
      went_on = true;
      loop.quit();
    });
  });
  RunLoopUntilQuit(loop);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].content.text, "from an event handler.");
  EXPECT_TRUE(went_on);
}

TEST_F(ApplicationTest, MinimizingTheMainWindowMinimizesTheProgramAsAWhole) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  form->Show();
  TForm other(nullptr, MainDescription());
  other.Show();

  form->SetState(platform::WindowState::kMinimized);
  EXPECT_EQ(other.State(), platform::WindowState::kMinimized);
  form->SetState(platform::WindowState::kNormal);
  EXPECT_EQ(other.State(), platform::WindowState::kNormal);

  // A window the user minimized on its own stays so.
  other.SetState(platform::WindowState::kMinimized);
  form->SetState(platform::WindowState::kMinimized);
  form->SetState(platform::WindowState::kNormal);
  EXPECT_EQ(other.State(), platform::WindowState::kMinimized);
}

TEST_F(ApplicationTest, TheTaskbarEntryShowsTheTitleAndTheTitleBarTheCaption) {
  TMainForm*& form = FormReference();
  Application->CreateForm(form);
  QWidget* window = Window(form);
  EXPECT_EQ(window->windowIconText(), "Hccalc");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("コトリナくん"));
  EXPECT_EQ(port_driver::Caption(*form), "コトリナくん");
  // No icon of its own: the window shows the application's.
  EXPECT_FALSE(window->testAttribute(Qt::WA_SetWindowIcon));
  EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

// Sets LC_ALL for one test and restores it, and the separator, afterwards.
class SettingsTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    if (const char* value = std::getenv("LC_ALL")) saved_ = value;
  }
  void TearDown() override {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    platform::ReadDecimalSeparator();
    ApplicationTest::TearDown();
  }

  std::optional<std::string> saved_;
};

// Counts the events of the application's own kinds (those registered at run
// time) that are delivered while it is installed.
class OwnEventCounter : public QObject {
 public:
  OwnEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~OwnEventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() >= QEvent::User && event->type() <= QEvent::MaxUser) ++count;
    return false;
  }
};

TEST_F(SettingsTest, AnnouncementsRereadTheDecimalSeparatorWhenTheLoopComesRound) {
  setenv("LC_ALL", "C", 1);
  platform::ReadDecimalSeparator();
  ASSERT_EQ(platform::DecimalSeparator(), ".");
  QWindow window;
  window.create();

  setenv("LC_ALL", "de_DE.UTF-8", 1);
  OwnEventCounter reads;
  QEvent locale(QEvent::LocaleChange);
  QCoreApplication::sendEvent(qApp, &locale);
  QEvent font(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(qApp, &font);
  QEvent theme(QEvent::ThemeChange);
  QCoreApplication::sendEvent(&window, &theme);
  EXPECT_EQ(platform::DecimalSeparator(), ".") << "read when the loop comes round, not inside the announcement";
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(platform::DecimalSeparator(), ",");
  EXPECT_EQ(reads.count, 1) << "one read for the burst";

  setenv("LC_ALL", "C", 1);
  QEvent palette(QEvent::ApplicationPaletteChange);
  QCoreApplication::sendEvent(qApp, &palette);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(platform::DecimalSeparator(), ".");
  EXPECT_EQ(reads.count, 2);

  // Other events read nothing.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  QEvent other(QEvent::User);
  QCoreApplication::sendEvent(qApp, &other);
  QEvent widget_theme(QEvent::ThemeChange);
  QWidget widget;
  QCoreApplication::sendEvent(&widget, &widget_theme);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(platform::DecimalSeparator(), ".");
}

TEST(StartShowCommandTest, LinuxPassesNoneSoTheDefaultApplies) {
  EXPECT_EQ(platform::StartShowCommand(), platform::kShowDefault);
}

// Linux paths are UTF-8, lower-cased by the Unicode rules.
TEST(LinuxTitleTest, LowerCasesByTheUnicodeRules) {
  EXPECT_EQ(platform::TitleFromExecutablePath("/opt/Tools/HCCALC"), "Hccalc");
  EXPECT_EQ(platform::TitleFromExecutablePath("/opt/ÉTÉ.bin"), "Été");
  EXPECT_EQ(platform::TitleFromExecutablePath("/opt/ÄRGER"), "Ärger");
  EXPECT_EQ(platform::TitleFromExecutablePath("/home/ユーザー/ソフト/HcCalc"), "Hccalc");
  EXPECT_EQ(platform::TitleFromExecutablePath("/opt/tools\\x/ΑΒΓ"), "Αβγ");
  EXPECT_EQ(platform::TitleFromExecutablePath("/home/user/.HcCalc"), "");
}

TEST(LinuxTitleTest, TheExecutablePathNamesThisTestProgram) {
  EXPECT_EQ(platform::ExecutableFileName(), "application_test");
  const std::string path = platform::ExecutablePath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/application_test"));
}

}  // namespace
