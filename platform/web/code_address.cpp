#include "platform/code_address.h"

#include <typeinfo>

// Every C++ throw calls __cxa_throw, which emscripten's JavaScript runtime
// provides. The link wraps it (--wrap=__cxa_throw), so that the program
// notes where each error was raised before handing on to the real one;
// nothing else about throwing changes.
extern "C" [[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*));

extern "C" [[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  platform::NoteThrow(object, __builtin_return_address(0));
  __real___cxa_throw(object, type, destructor);
}

namespace platform {

// A code address in WebAssembly (what __builtin_return_address gives, with
// the module's offset converter) is already the offset of the instruction
// in the module's file: `llvm-symbolizer --obj=kotorina.wasm <offset>`
// names its line in a build with debug information.
std::uintptr_t ModuleOffset(const void* address) { return reinterpret_cast<std::uintptr_t>(address); }

}  // namespace platform
