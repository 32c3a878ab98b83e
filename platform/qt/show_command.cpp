#include "platform/show_command.h"

namespace platform {

// Linux hands a process no show command: the stored state applies.
int StartShowCommand() { return kShowDefault; }

}  // namespace platform
