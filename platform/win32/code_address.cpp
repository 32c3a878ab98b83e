#include "platform/code_address.h"

#include <windows.h>

#include <typeinfo>

// Every C++ throw goes through __cxa_throw. The Windows build links with
// --wrap=__cxa_throw (platform/win32/CMakeLists.txt): every call to it comes
// here first, notes where the error was raised, and goes on to the real one;
// nothing else about throwing changes.
extern "C" [[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*));
extern "C" [[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  platform::NoteThrow(object, __builtin_return_address(0));
  __real___cxa_throw(object, type, destructor);
}

namespace platform {

std::uintptr_t ModuleOffset(const void* address) {
  HMODULE module = nullptr;
  if (address == nullptr ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module) ||
      module == nullptr) {
    return 0;
  }
  return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(module);
}

}  // namespace platform
