#include "platform/runtime.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/application.h"
#include "platform/code_address.h"
#include "platform/fatal_error.h"
#include "platform/phase_marks.h"
#include "platform/qt/caret_rest.h"
#include "platform/qt/destroyed_window.h"
#include "platform/qt/font_warm_up.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/session_end.h"
#include "platform/qt/text_locale.h"
#include "platform/qt/x11.h"

namespace platform {
namespace {

std::uintptr_t startup_address = 0;
QtMessageHandler previous_handler = nullptr;

// Qt reports a start-up it cannot complete (no display, no usable platform
// plug-in) as a fatal message and then aborts. Its warnings before that say
// why; the fatal message itself becomes the run-time error.
void StartUpMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    ReportStartupFailure(startup_address, false);
    std::_Exit(kExitStartupFailure);
  }
  if (previous_handler != nullptr) previous_handler(type, context, message);
}

[[gnu::noinline]] const void* ReturnAddress() { return __builtin_return_address(0); }

// Qt's X11 plug-in has no picture format for a screen of fewer than 15 bits
// per pixel (a palette of 256 colours, say): it paints nothing there and
// crashes as soon as it draws a caret.
constexpr int kFewestBitsPerPixel = 15;

// Why the screens cannot be used, if one of them cannot. The offscreen
// platform reports 32; a screen that says 0 knows nothing of pixels and is
// left to the toolkit.
std::optional<std::string> UnusableScreenReason() {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const int depth = screen->depth();
    if (depth > 0 && depth < kFewestBitsPerPixel) {
      return "The screen has " + std::to_string(depth) + " bits per pixel; this program needs at least " +
             std::to_string(kFewestBitsPerPixel) + ".";
    }
  }
  return std::nullopt;
}

// What Qt's application object reads as its command line: the program's
// name alone. Qt keeps a reference to the count, so both outlive it.
int toolkit_argc = 1;
char* toolkit_argv[2] = {nullptr, nullptr};

}  // namespace

// Destroyed in the reverse order: Qt's application object last.
struct Runtime::State {
  std::unique_ptr<qt::GuardedApplication> qt;
  std::unique_ptr<QTranslator> qt_texts;
  std::unique_ptr<qt::CaretRest> caret_rest;
};

void Runtime::StateDeleter::operator()(State* state) const noexcept { delete state; }

std::optional<std::string> Runtime::StartPort(int argc, char** argv) {
  state_.reset(new State());
  startup_address = ModuleOffset(ReturnAddress());
  previous_handler = qInstallMessageHandler(StartUpMessageHandler);
  // Done by the time the form measures its first text.
  qt::FontWarmUp font_warm_up;
  try {
    // The program takes no command line: none of the toolkit's own options
    // (-display, -geometry, -style, -platform...) may change what it does.
    static char empty_name[] = "";
    toolkit_argv[0] = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : empty_name;
    // The window scales itself from the screen's density (its font from the
    // density, its layout from the font): the toolkit must not scale it a
    // second time from that same density. A device scale that the user or
    // the compositor sets (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, a
    // Wayland output scale) is not the density's and still applies.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    state_->qt = std::make_unique<qt::GuardedApplication>(toolkit_argc, toolkit_argv);
    MarkPhase("toolkit");
  } catch (...) {
    qInstallMessageHandler(previous_handler);
    throw;
  }
  qInstallMessageHandler(previous_handler);
  // Asked now, answered while the window is built.
  qt::PrefetchAtoms();
  // Before any window, whose title Xlib reads in this character type.
  qt::UseUtf8CharacterType();

  if (std::optional<std::string> reason = UnusableScreenReason()) return reason;

  // The interface is Japanese in every locale, the toolkit's own texts (an
  // entry's context menu) too, where Qt's translations are installed.
  state_->qt_texts = std::make_unique<QTranslator>();
  if (state_->qt_texts->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(state_->qt_texts.get());
  }
  MarkPhase("translations");
  font_warm_up.Finish();
  MarkPhase("fonts");
  return std::nullopt;
}

void Runtime::StartWatches() {
  state_->caret_rest = std::make_unique<qt::CaretRest>();
  qt::WatchSessionEnd([] {
    if (Application != nullptr) Application->EndLoop();
  });
  qt::EndSessionOnDisplayLoss([] { return Application != nullptr && Application->Running(); });
  qt::CloseWindowsDestroyedByOthers();
}

void Runtime::StopWatches() noexcept {
  qt::StopWatchingSessionEnd();
  if (state_) state_->caret_rest.reset();
}

void Runtime::StopPort() noexcept { state_.reset(); }

}  // namespace platform
