#include "platform/locale_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/utf8.h"

namespace platform {
namespace {

// On Linux the regional settings are the locale variables of the
// environment, which the desktop session sets.
//
// The locale name that the C library would take for LC_NUMERIC from the
// environment: LC_ALL, then LC_NUMERIC, then LANG, else "C".
const char* NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

// The radix character of the named locale as one UTF-8 character, or "" when
// the locale does not exist or its radix is not exactly one character. The
// radix is decoded in the locale's own character set (LC_CTYPE of the same
// name); only this thread's locale is switched, and only for the decoding.
std::string RadixOf(const char* name) {
  locale_t locale = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return "";
  const char* radix = nl_langinfo_l(RADIXCHAR, locale);
  std::string result;
  if (radix && *radix) {
    const locale_t previous = uselocale(locale);
    std::mbstate_t state{};
    wchar_t c;
    const size_t length = std::strlen(radix);
    const size_t used = std::mbrtowc(&c, radix, length, &state);
    if (used == length && c != 0) AppendUtf8(result, static_cast<char32_t>(c));
    uselocale(previous);
  }
  freelocale(locale);
  return result;
}

}  // namespace

std::string SystemDecimalSeparator() { return RadixOf(NumericLocaleName()); }

}  // namespace platform
