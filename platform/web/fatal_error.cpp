#include "platform/fatal_error.h"

namespace platform {

// The page is there before the module starts and after it ends.
bool CanShowMessageBox() { return true; }

}  // namespace platform
