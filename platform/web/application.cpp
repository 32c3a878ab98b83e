#include "platform/application.h"

#include <string>

#include "platform/application_title.h"
#include "platform/web/native.h"
#include "platform/web/page.h"

namespace platform::web {
namespace {

std::string& IconUrlStore() {
  static std::string url;
  return url;
}

std::string Base64(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (const int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
  }
  if (i + 1 == bytes.size()) {
    const unsigned n = bytes[i] << 16;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    const unsigned n = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += kDigits[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

}  // namespace

const std::string& IconUrl() { return IconUrlStore(); }

}  // namespace platform::web

struct TApplication::Impl {};

TApplication::TApplication(std::string_view executable_path, const platform::ProgramIdentity& identity)
    : title_(platform::TitleFromExecutablePath(executable_path)), impl_(std::make_unique<Impl>()) {
  if (Application == nullptr) Application = this;
  // The window's caption bar shows the icon; the tab, the program's taskbar
  // entry, shows the title (and the same icon, the site's favicon).
  if (!identity.icon_file.empty()) {
    platform::web::IconUrlStore() = "data:image/vnd.microsoft.icon;base64," + platform::web::Base64(identity.icon_file);
  }
  kt_set_tab_title(title_.c_str());
  previous_reporter_ = platform::SetErrorReporter([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
  DestroyForms();
  platform::SetErrorReporter(std::move(previous_reporter_));
  if (Application == this) Application = nullptr;
}

void TApplication::WatchMainForm() {}

void TApplication::ForgetMainForm() {}

// The browser ends a press or a drag itself when a modal dialog opens.
void TApplication::CancelMouseCapture() {}

void TApplication::RunEventLoop() {
  kt_set_page_state("ready");
  while (!terminated_) {
    platform::web::Dispatch(platform::web::NextEvent());
  }
}

void TApplication::PostSettingsRead() {
  kt_post_event(static_cast<int>(platform::web::EventKind::kPosted),
                static_cast<int>(platform::web::Posted::kSettingsRead));
}

void TApplication::Terminate() {
  kt_post_event(static_cast<int>(platform::web::EventKind::kPosted),
                static_cast<int>(platform::web::Posted::kQuitRequest));
}

// Every loop (the application's, each box's) checks the flag after each
// event it takes; the posted event wakes the one that waits.
void TApplication::EndLoop() {
  terminated_ = true;
  kt_post_event(static_cast<int>(platform::web::EventKind::kPosted), static_cast<int>(platform::web::Posted::kWake));
}
