// The system's decimal separator for the web build's handicap-eval, which
// runs under Node rather than in a page: the one Node's Intl writes numbers
// with in its default locale, which Node takes from LC_ALL, LC_MESSAGES or
// LANG as the C library does, so that the same locale variable gives the
// same separator as for the Linux build's handicap-eval.

#include <emscripten.h>

#include <cstdlib>

#include "platform/locale_settings.h"

namespace {

// The decimal part of 1.5 in the default locale's format, as UTF-8 on the C
// heap (the caller frees it); "" when the format has none.
EM_JS(char*, DefaultLocaleSeparator, (), {
  let text = "";
  for (const part of new Intl.NumberFormat().formatToParts(1.5)) {
    if (part.type == "decimal") text = part.value;
  }
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

}  // namespace

namespace platform {

std::string SystemDecimalSeparator() {
  char* text = DefaultLocaleSeparator();
  std::string separator(text);
  std::free(text);
  // One character or none, as from the desktop ports.
  const unsigned char lead = separator.empty() ? 0 : static_cast<unsigned char>(separator[0]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return separator.size() == length ? separator : "";
}

}  // namespace platform
