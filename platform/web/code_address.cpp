#include "platform/code_address.h"

namespace platform {

// A code address in WebAssembly (what __builtin_return_address gives, with
// the module's offset converter) is already the offset of the instruction
// in the module's file: `llvm-symbolizer --obj=kotorina.wasm <offset>`
// names its line in a build with debug information.
std::uintptr_t ModuleOffset(const void* address) { return reinterpret_cast<std::uintptr_t>(address); }

}  // namespace platform
