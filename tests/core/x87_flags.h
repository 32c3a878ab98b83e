#pragma once
// The x87 unit's exception flags, cleared and read with its own
// instructions, for the tests that take the x87 unit as their model. They
// do so around every case: <cfenv> would handle the SSE unit's flags as well,
// and mingw-w64's version asks the processor whether it has SSE (cpuid) on
// every call, which under a virtual machine costs many times the operation
// under test.

#include <cstdint>

namespace x87 {

inline void ClearFlags() { __asm__ volatile("fnclex" ::: "memory"); }

// The status word's exception bits, at the positions of the FE_ constants:
// invalid 0x01, denormal operand 0x02, zero divide 0x04, overflow 0x08,
// underflow 0x10, inexact 0x20.
inline unsigned Flags() {
  uint16_t status;
  __asm__ volatile("fnstsw %0" : "=am"(status)::"memory");
  return status & 0x3F;
}

}  // namespace x87
