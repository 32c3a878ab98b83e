#include "platform/code_address.h"

#include <cstdio>

namespace platform {
namespace {

// The last object thrown on this thread and the address that threw it.
struct ThrowSite {
  const void* object = nullptr;
  const void* address = nullptr;
};
thread_local ThrowSite last_throw;

}  // namespace

void NoteThrow(const void* object, const void* return_address) { last_throw = {object, return_address}; }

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
