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

#include "platform/application.h"

namespace platform {

class Runtime {
 public:
  // `argc` and `argv` are the process's; the program takes no command line,
  // so nothing in them changes what it does, not even the toolkit's own
  // options. `identity` goes to the application object.
  Runtime(int argc, char** argv, const ProgramIdentity& identity);  // port
  ~Runtime();                                                       // port

  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // False after a failed start-up, which has already been reported: the
  // program then ends with kExitStartupFailure.
  bool Started() const { return started_; }

 private:
  struct State;
  void ShutDown() noexcept;  // port

  std::unique_ptr<State> state_;
  bool started_ = false;
};

}  // namespace platform
