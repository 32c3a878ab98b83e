#include "platform/locale_settings.h"

namespace platform {
namespace {

std::string& Separator() {
  static std::string separator = ".";
  return separator;
}

}  // namespace

void ReadDecimalSeparator() {
  std::string separator = SystemDecimalSeparator();
  Separator() = separator.empty() ? std::string(".") : std::move(separator);
}

const std::string& DecimalSeparator() { return Separator(); }

}  // namespace platform
