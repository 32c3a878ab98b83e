#include "platform/win32/text_breaks.h"

#include <windows.h>

#include <usp10.h>

#include <cstdint>
#include <vector>

namespace platform::win32 {
namespace {

// The few functions of the system's ICU the clusters need, looked up once:
// icu.dll is not on every Windows (nor under every emulator).
struct Icu {
  using Open = void*(__cdecl*)(int type, const char* locale, const char16_t* text, std::int32_t length, int* status);
  using Step = std::int32_t(__cdecl*)(void* iterator, std::int32_t offset);
  using Close = void(__cdecl*)(void* iterator);
  Open open = nullptr;
  Step following = nullptr;
  Step preceding = nullptr;
  Close close = nullptr;

  static const Icu& Get() {
    static const Icu icu = [] {
      Icu loaded;
      HMODULE module = LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
      if (module == nullptr) return loaded;
      loaded.open = reinterpret_cast<Open>(reinterpret_cast<void*>(GetProcAddress(module, "ubrk_open")));
      loaded.following = reinterpret_cast<Step>(reinterpret_cast<void*>(GetProcAddress(module, "ubrk_following")));
      loaded.preceding = reinterpret_cast<Step>(reinterpret_cast<void*>(GetProcAddress(module, "ubrk_preceding")));
      loaded.close = reinterpret_cast<Close>(reinterpret_cast<void*>(GetProcAddress(module, "ubrk_close")));
      if (!loaded.open || !loaded.following || !loaded.preceding || !loaded.close) loaded = Icu{};
      return loaded;
    }();
    return icu;
  }
  bool Present() const { return open != nullptr; }

  // The character boundary after (or before) `position`; -1 when ICU fails.
  std::int32_t Boundary(std::u16string_view stretch, std::size_t position, bool forward) const {
    constexpr int kCharacter = 0;  // UBRK_CHARACTER
    int status = 0;
    void* iterator = open(kCharacter, "", stretch.data(), static_cast<std::int32_t>(stretch.size()), &status);
    if (iterator == nullptr || status > 0) return -1;
    const std::int32_t at = static_cast<std::int32_t>(position);
    const std::int32_t boundary = forward ? following(iterator, at) : preceding(iterator, at);
    close(iterator);
    return boundary;
  }
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Uniscribe's attributes of each character of the stretch, item by item as
// it wants them. Never a stop inside a surrogate pair, whatever it says.
std::vector<SCRIPT_LOGATTR> Attributes(std::u16string_view stretch) {
  std::vector<SCRIPT_LOGATTR> attributes(stretch.size());
  if (stretch.empty()) return attributes;
  const auto* text = reinterpret_cast<const wchar_t*>(stretch.data());
  const int length = static_cast<int>(stretch.size());
  std::vector<SCRIPT_ITEM> items(16);
  int count = 0;
  while (ScriptItemize(text, length, static_cast<int>(items.size()) - 1, nullptr, nullptr, items.data(), &count) ==
         E_OUTOFMEMORY) {
    items.resize(items.size() * 2);
  }
  bool broken = count <= 0;
  for (int i = 0; i < count && !broken; ++i) {
    const int from = items[i].iCharPos, to = items[i + 1].iCharPos;
    broken = FAILED(ScriptBreak(text + from, to - from, &items[i].a, attributes.data() + from));
  }
  if (broken) {
    // Without Uniscribe's answer, every character is a stop of its own.
    for (SCRIPT_LOGATTR& attribute : attributes) attribute = SCRIPT_LOGATTR{};
    for (SCRIPT_LOGATTR& attribute : attributes) attribute.fCharStop = 1;
  }
  // Each item is broken as if it were the whole text, which never has a
  // stop at its start: where an item begins after a blank, a word does too.
  for (int i = 1; i < count && !broken; ++i) {
    const int start = items[i].iCharPos;
    if (attributes[start - 1].fWhiteSpace && !attributes[start].fWhiteSpace) attributes[start].fWordStop = 1;
  }
  for (std::size_t i = 1; i < stretch.size(); ++i) {
    if (IsLowSurrogate(stretch[i]) && IsHighSurrogate(stretch[i - 1])) attributes[i].fCharStop = 0;
  }
  return attributes;
}

bool IsStop(const std::vector<SCRIPT_LOGATTR>& attributes, std::size_t i, TextBreaks::Unit unit) {
  if (i == 0 || i >= attributes.size()) return true;
  return unit == TextBreaks::Unit::kWord ? attributes[i].fWordStop != 0 : attributes[i].fCharStop != 0;
}

}  // namespace

bool WindowsTextBreaks::HasIcu() { return Icu::Get().Present(); }

std::size_t WindowsTextBreaks::Next(std::u16string_view stretch, std::size_t position, Unit unit) const {
  if (unit == Unit::kCluster && Icu::Get().Present()) {
    const std::int32_t next = Icu::Get().Boundary(stretch, position, true);
    if (next > static_cast<std::int32_t>(position)) return static_cast<std::size_t>(next);
  }
  const std::vector<SCRIPT_LOGATTR> attributes = Attributes(stretch);
  std::size_t at = position + 1;
  while (at < stretch.size() && !IsStop(attributes, at, unit)) ++at;
  return at;
}

std::size_t WindowsTextBreaks::Previous(std::u16string_view stretch, std::size_t position, Unit unit) const {
  if (unit == Unit::kCluster && Icu::Get().Present()) {
    const std::int32_t previous = Icu::Get().Boundary(stretch, position, false);
    if (previous >= 0 && previous < static_cast<std::int32_t>(position)) return static_cast<std::size_t>(previous);
  }
  const std::vector<SCRIPT_LOGATTR> attributes = Attributes(stretch);
  std::size_t at = position - 1;
  while (at > 0 && !IsStop(attributes, at, unit)) --at;
  return at;
}

}  // namespace platform::win32

namespace platform {

const TextBreaks& SystemTextBreaks() {
  static const win32::WindowsTextBreaks breaks;
  return breaks;
}

}  // namespace platform
