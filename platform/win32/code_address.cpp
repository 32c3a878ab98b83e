#include "platform/code_address.h"

#include <windows.h>

#include <cstdio>
#include <typeinfo>

namespace {

// The last object thrown on this thread and the address that threw it.
struct ThrowSite {
  const void* object = nullptr;
  const void* address = nullptr;
};
thread_local ThrowSite last_throw;

}  // namespace

// Every C++ throw goes through __cxa_throw. The Windows build links with
// --wrap=__cxa_throw (platform/win32/CMakeLists.txt): every call to it comes
// here first, notes where the error was raised, and goes on to the real one;
// nothing else about throwing changes.
extern "C" [[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*));
extern "C" [[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  last_throw = {object, __builtin_return_address(0)};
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

std::uintptr_t ThrowSiteOffset(const std::exception_ptr& error) {
  if (!error) return 0;
  const void* object = nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    object = dynamic_cast<const void*>(&e);
  } catch (...) {
  }
  // Only an address recorded for this very object is the right one; anything
  // else is a stale note from an earlier throw.
  if (object == nullptr || object != last_throw.object) return 0;
  // The return address points just past the call; step back into it so the
  // offset names the throwing line.
  return ModuleOffset(static_cast<const char*>(last_throw.address) - 1);
}

std::string FormatCodeAddress(std::uintptr_t address) {
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(address));
  return text;
}

}  // namespace platform
