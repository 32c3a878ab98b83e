#include "platform/runtime.h"

#include "platform/web/page.h"

namespace platform {

// The page is the display: it is up before the module starts.
struct Runtime::State {};

void Runtime::StateDeleter::operator()(State* state) const noexcept { delete state; }

std::optional<std::string> Runtime::StartPort(int, char**) {
  state_.reset(new State());
  return std::nullopt;
}

// The browser's language (the decimal separator) and the page's width (the
// window's scale).
void Runtime::StartWatches() { kt_watch_page(); }

void Runtime::StopWatches() noexcept {}

// The program has ended: the page says so, and nothing in it answers any more.
void Runtime::StopPort() noexcept {
  if (!state_) return;
  state_.reset();
  kt_set_page_state("ended");
}

}  // namespace platform
