#pragma once
// The application object: one per process. It holds the program's title and
// icon, owns the windows created through it (the first becoming the main
// window), runs the event loop, takes the terminate request and reports every
// error that escapes a command. Closing the main window ends the loop.
//
// Each port supplies TApplication::Impl and the members marked "port"; the
// rest is the same everywhere.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/error_boundary.h"
#include "platform/form.h"
#include "platform/object.h"

namespace platform {

// What the program tells the platform about itself at start-up.
struct ProgramIdentity {
  // The application icon: an .ico file holding the 32 x 32 image.
  std::span<const std::uint8_t> icon_file = {};
  // The same icon drawn at other sizes, for the title bars, task switchers
  // and docks that ask for them: each an image of an .ico file, as an icon
  // resource holds it (platform/icon_file.h; 32 bits a pixel need no
  // decoding), or a PNG file.
  std::vector<std::span<const std::uint8_t>> icon_renderings = {};
  // The name of the program's desktop entry, by which a desktop finds its
  // name and icon for the windows (a Wayland app id); empty for none.
  std::string desktop_entry = {};
};

}  // namespace platform

class TApplication : public TObject {
 public:
  struct Impl;

  // Derives the title from the executable's path and takes the icon and the
  // rest of the program's identity. Becomes `Application` and the error
  // report of the error boundary. The platform's start-up creates the one
  // object.
  TApplication(std::string_view executable_path, const platform::ProgramIdentity& identity);  // port
  ~TApplication() override;                                                                   // port

  // The program's title, fixed for the whole run.
  const std::string& Title() const { return title_; }
  // The first window created through CreateForm, until the windows go.
  TForm* MainForm() const { return main_form_; }
  // Set once the loop has taken the quit request or the session has ended.
  bool Terminated() const { return terminated_; }
  // True while Run is inside the event loop.
  bool Running() const { return running_; }

  // Creates a window of class T with the application object as its owner.
  // `ref` refers to it from the moment it is allocated, so the window's own
  // building can reach it; if building fails, `ref` is emptied again and the
  // error passes on. The first window created becomes the main window.
  template <class T>
  void CreateForm(T*& ref);

  // Shows the main window in its start state and runs the event loop until
  // the terminate flag is set. Without a main window it returns at once.
  void Run();

  // Posts the quit request; the loop ends when it takes it.
  void Terminate();  // port

  // Sets the terminate flag and ends every running loop, a box's included:
  // what taking the quit request does, and what the end of the session
  // (log-off, shutdown) does at once.
  void EndLoop();  // port

  // The error report: the ErrorBox for any error, nothing for an EAbort.
  // Returns when the box is dismissed. Never throws.
  void HandleException(std::exception_ptr error) noexcept;

  // Destroys every window the application object owns, newest first, and
  // empties their references.
  void DestroyForms();

  // What the port does with each announcement of changed user settings. One
  // change often arrives as several announcements (a theme change reaches
  // every window): the settings are read once, when the loop next comes
  // round, never inside the announcement.
  void NoteSettingsChange();
  // Reads the settings the program follows (the decimal separator); what
  // the read that NoteSettingsChange posted runs. Never throws.
  void ReadSettings() noexcept;

  Impl& GetImpl() const { return *impl_; }

 private:
  struct OwnedForm {
    TForm* form;
    std::function<void()> forget;
  };

  void AdoptForm(TForm* form, std::function<void()> forget);
  // The port's part of adopting the first window as the main one.
  void WatchMainForm();   // port
  void ForgetMainForm();  // port
  // A half-finished drag or press must not go on after an error report.
  void CancelMouseCapture();  // port
  // The system's event loop, until the terminate flag is set or the quit
  // request comes.
  void RunEventLoop();  // port
  // Has ReadSettings run from the loop once the events at hand are handled.
  void PostSettingsRead();  // port

  std::string title_;
  std::unique_ptr<Impl> impl_;
  TForm* main_form_ = nullptr;
  std::vector<OwnedForm> forms_;
  platform::ErrorReporter previous_reporter_;
  bool terminated_ = false;
  bool running_ = false;
  bool settings_read_pending_ = false;
};

// The one application object, from the platform's start-up to its shutdown.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& ref) {
  static_assert(std::is_base_of_v<TForm, T>, "a form is a window");
  void* memory = ::operator new(sizeof(T));
  ref = static_cast<T*>(memory);
  T* form = nullptr;
  try {
    form = ::new (memory) T(this);
  } catch (...) {
    ref = nullptr;
    ::operator delete(memory);
    throw;
  }
  AdoptForm(form, [&ref] { ref = nullptr; });
}
