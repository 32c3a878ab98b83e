#pragma once
// A failed system call as an error of the program's family, its message
// naming the call and the system's own description of the failure.

#include <windows.h>

#include "base/exception.h"

namespace platform::win32 {

Exception SystemError(const char* call, DWORD code);

}  // namespace platform::win32
