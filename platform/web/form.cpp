// A window of the web port is an element of the page, and so are its
// controls. What the browser tests rely on, and so what must stay:
//  - the window is an element whose id is its name ("Form1"), with a caption
//    bar that shows the caption and the application icon;
//  - every control is an element whose id is its name: the entry fields
//    native <input> elements ("Edit1" to "Edit9"), the button a <button>
//    ("Button1"), the labels <span>s, the credit box a <div>, the logo a
//    <canvas> painted from what libjpeg decoded;
//  - each box ("ErrorBox", "ResultDialog"; a second one open at once gets a
//    number behind its name) is a modal <dialog> with that id, its message
//    in the one element of class "kt-box-text" (its text the message as
//    shown, a quote between isolate marks) and its button a <button> of
//    class "kt-box-button";
//  - the tab's title is the application title, derived by the title rule
//    from the page's file name (Kotorina.html gives "Kotorina");
//  - document.body.dataset.state is "ready" once the window is shown with a
//    control focused, and "ended" once the program has ended.
#include "platform/form.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/application.h"
#include "platform/form_layout.h"
#include "platform/web/native.h"
#include "platform/web/page.h"

namespace platform::web {
namespace {

std::map<int, TForm*>& Forms() {
  static std::map<int, TForm*> forms;
  return forms;
}

}  // namespace

TForm* FormOf(int window) {
  const auto found = Forms().find(window);
  return found == Forms().end() ? nullptr : found->second;
}

void BindForm(int window, TForm* form) {
  if (form != nullptr) {
    Forms()[window] = form;
  } else {
    Forms().erase(window);
  }
}

void FollowScheme() {
  for (const auto& [window, form] : Forms()) {
    for (TControl* control : form->Controls()) {
      if (const auto* label = dynamic_cast<const TLabel*>(control)) ApplyLabelColors(*label);
    }
  }
}

}  // namespace platform::web

TForm::TForm(TObject* /*owner*/, const platform::FormDescription& description, const platform::HandlerTable& handlers,
             int pixels_per_inch)
    : name_(description.name),
      border_width_(std::max(0, description.window.border_width)),
      auto_size_(description.window.auto_size) {
  try {
    Build(description, handlers, pixels_per_inch);
  } catch (...) {
    // No destructor runs for a window whose building failed: take down what
    // was built, or its element would stay in the page.
    owned_controls_.clear();
    if (impl_ != nullptr) {
      platform::web::BindForm(impl_->window, nullptr);
      kt_window_destroy(impl_->window);
    }
    throw;
  }
}

void TForm::MakeWindow(const platform::WindowDescription& window, int pixels_per_inch) {
  impl_ = std::make_unique<Impl>();
  // The font first follows the screen's density; the layout then follows
  // the font (TForm::CreateControls).
  impl_->window =
      kt_window_create(name_.c_str(), window.caption.c_str(), platform::web::IconUrl().c_str(),
                       platform::ScaledFontHeight(window, pixels_per_inch), platform::web::PageColor(color_).c_str(),
                       platform::web::PageColor(font_color_).c_str(), border_width_);
  platform::web::BindForm(impl_->window, this);
  if (!auto_size_) kt_window_set_client_size(impl_->window, window.width, window.height);
}

TForm::~TForm() {
  owned_controls_.clear();
  platform::web::BindForm(impl_->window, nullptr);
  kt_window_destroy(impl_->window);
}

void TForm::ArrangeControls() {
  // The page stacks the fields and the button above the painted controls
  // (their style); the Tab cycle is the window's own.
  std::vector<int> order;
  for (const TControl* control : tab_order_) order.push_back(platform::web::Element(*control));
  kt_window_set_tab_order(impl_->window, order.data(), static_cast<int>(order.size()));
}

int TForm::TextHeight() const { return kt_window_text_height(impl_->window); }

void TForm::SetControlAreaSize(platform::Size size) {
  kt_window_set_client_size(impl_->window, size.width, size.height);
}

void TForm::Show() {
  AdjustSize();
  kt_window_show(impl_->window);
  // The page is the program's screen: a window shown in it is the active
  // one. The first time the first control of the Tab cycle gets the focus;
  // later the one that had it last gets it back, as it was.
  Activated();
}

void TForm::Close() { kt_window_close(impl_->window); }

// A window in a page has no states of its own: the browser's window has them.
platform::WindowState TForm::State() const { return platform::WindowState::kNormal; }

void TForm::SetState(platform::WindowState) {}
