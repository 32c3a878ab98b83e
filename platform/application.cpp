#include "platform/application.h"

#include "platform/error_box.h"
#include "platform/error_description.h"
#include "platform/form.h"
#include "platform/locale_settings.h"
#include "platform/phase_marks.h"
#include "platform/show_command.h"

TApplication* Application = nullptr;

void TApplication::AdoptForm(TForm* form, std::function<void()> forget) {
  forms_.push_back({form, std::move(forget)});
  if (main_form_ == nullptr) {
    main_form_ = form;
    WatchMainForm();
  }
}

void TApplication::Run() {
  if (main_form_ != nullptr) {
    // A minimized start shows only the taskbar entry; restoring it brings
    // the window back in its normal state.
    const platform::WindowState state = platform::InitialWindowState(platform::StartShowCommand(), main_form_->State());
    if (state != main_form_->State()) main_form_->SetState(state);
    main_form_->Show();
    platform::MarkPhase("shown");
    if (!terminated_) {
      running_ = true;
      RunEventLoop();
      running_ = false;
    }
  }
  terminated_ = true;
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
  try {
    CancelMouseCapture();
    const platform::ErrorDescription description = platform::DescribeError(error);
    if (description.silent) return;
    platform::ErrorBox(title_, platform::WithFullStop(description.message), description.quoted);
  } catch (...) {
  }
}

void TApplication::NoteSettingsChange() {
  if (settings_read_pending_) return;
  settings_read_pending_ = true;
  PostSettingsRead();
}

void TApplication::ReadSettings() noexcept {
  settings_read_pending_ = false;
  platform::Guarded(platform::ReadDecimalSeparator);
}

void TApplication::DestroyForms() {
  if (main_form_ != nullptr) ForgetMainForm();
  main_form_ = nullptr;
  while (!forms_.empty()) {
    OwnedForm owned = std::move(forms_.back());
    forms_.pop_back();
    delete owned.form;
    if (owned.forget) owned.forget();
  }
}
