#include "platform/code_address.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <typeinfo>

namespace {

using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));

}  // namespace

// Every C++ throw goes through __cxa_throw. Defining it here, ahead of the C++
// runtime's, lets the process note where each error was raised before handing
// on to the real one; nothing else about throwing changes.
extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  platform::NoteThrow(object, __builtin_return_address(0));
  static const auto real = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  real(object, type, destructor);
  __builtin_unreachable();
}

namespace platform {

std::uintptr_t ModuleOffset(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
  return reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
}

}  // namespace platform
