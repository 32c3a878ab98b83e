#pragma once
// The platform's own start-up and shutdown, each in its fixed order.
// Start-up: the floating-point environment, the connection to the display,
// the locale's decimal separator, the application object with its title and
// icon, the picture classes, the watch on the session's end. Shutdown runs
// the same steps backwards.
//
// A failure anywhere in start-up is the platform's run-time error 217: the
// line "Runtime error 217 at <address>" goes to standard error, and to a box
// captioned "Error" when a display is up. A screen the port cannot paint on
// (too few bits per pixel) is such a failure too: a line saying so comes
// first, and no box, which would crash.

#include <memory>
#include <optional>
#include <string>

#include "platform/application.h"

namespace platform {

class Runtime {
 public:
  // `argc` and `argv` are the process's; the program takes no command line,
  // so nothing in them changes what it does, not even the toolkit's own
  // options. `identity` goes to the application object.
  Runtime(int argc, char** argv, const ProgramIdentity& identity);
  ~Runtime();

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // False after a failed start-up, which has already been reported: the
  // program then ends with kExitStartupFailure.
  bool Started() const { return started_; }

 private:
  // What the port's own start-up holds, made by StartPort.
  struct State;  // port
  struct StateDeleter {
    void operator()(State* state) const noexcept;  // port
  };

  void ShutDown() noexcept;

  // The port's start-up, after the floating-point environment and before
  // all else: the connection to the display or the windowing system. Gives
  // the reason when the screen cannot be used (reported with no box);
  // raises an error for any other failure.
  std::optional<std::string> StartPort(int argc, char** argv);  // port
  // What the port watches once the application object exists (the
  // session's end, say), and the end of that watch.
  void StartWatches();          // port
  void StopWatches() noexcept;  // port
  // Undoes StartPort, as far as it came (if it came at all).
  void StopPort() noexcept;  // port

  std::unique_ptr<State, StateDeleter> state_;
  std::unique_ptr<TApplication> application_;
  bool picture_classes_registered_ = false;
  bool started_ = false;
};

}  // namespace platform
