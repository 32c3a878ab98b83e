#include "platform/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform::qt {

FontWarmUp::FontWarmUp() noexcept {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: nothing is lost but the head start.
  }
}

void FontWarmUp::Finish() noexcept {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform::qt
