#include "platform/locale_settings.h"

#include "platform/web/page.h"

namespace platform {

// In a page the regional settings are the browser's language: the
// separator it writes numbers with (Intl.NumberFormat), read again whenever
// the browser announces a change of language.
std::string SystemDecimalSeparator() { return web::TakeString(kt_decimal_separator()); }

}  // namespace platform
