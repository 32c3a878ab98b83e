#include "platform/button.h"

#include "platform/web/native.h"
#include "platform/web/page.h"

namespace {

// The browser's own <button>: a click, Space or Enter presses it (page.js
// queues the press for the event loop); the arrow keys move the focus.
std::unique_ptr<TControl::Impl> MakeButton(TForm& owner, const platform::ControlDescription& description) {
  const int element = kt_control_create(platform::web::Element(owner), 2, description.name.c_str(), description.left,
                                        description.top, description.width, description.height,
                                        description.text.c_str(), description.accessible_name.c_str(), 0);
  return std::make_unique<TControl::Impl>(TControl::Impl{element});
}

}  // namespace

TButton::TButton(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeButton(owner, description)) {}
