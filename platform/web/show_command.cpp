#include "platform/show_command.h"

namespace platform {

// A page is opened with no show command: the stored state applies.
int StartShowCommand() { return kShowDefault; }

}  // namespace platform
