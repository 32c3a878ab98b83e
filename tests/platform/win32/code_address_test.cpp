// Code addresses on the Win32 port: offsets into the executable, and the
// throw sites of the standard library's own errors, which the wrapped
// __cxa_throw notes too since the C++ runtime is linked into the program.
// What every port shares is tested in tests/platform.
#include "platform/code_address.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <vector>

#include <gtest/gtest.h>

#include "base/exception.h"

namespace {

DECLARE_EXCEPTION_CLASS(ETestError, Exception);

[[gnu::noinline]] void RaiseTestError() { throw ETestError("raised here"); }
[[gnu::noinline]] void RaiseInTheLibrary() { (void)std::vector<int>().at(1); }

std::exception_ptr Catch(void (*raise)()) {
  try {
    raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The executable's image size, from its headers.
std::uintptr_t ImageSize() {
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->OptionalHeader.SizeOfImage;
}

TEST(CodeAddressTest, IsTheOffsetIntoTheExecutable) {
  const std::uintptr_t function = platform::ModuleOffset(reinterpret_cast<const void*>(&RaiseTestError));
  EXPECT_GT(function, 0u);
  EXPECT_LT(function, ImageSize());
  EXPECT_EQ(function, reinterpret_cast<std::uintptr_t>(&RaiseTestError) -
                          reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)));
}

TEST(ThrowSiteTest, IsNotedForTheStandardLibrarysErrorsToo) {
  const std::exception_ptr error = Catch(RaiseInTheLibrary);
  const std::uintptr_t site = platform::ThrowSiteOffset(error);
  EXPECT_GT(site, 0u);
  EXPECT_LT(site, ImageSize()) << "the library is linked into the executable";
}

}  // namespace
