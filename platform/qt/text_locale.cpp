#include "platform/qt/text_locale.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <string>

namespace platform::qt {
namespace {

bool IsUtf8(const char* codeset) {
  return codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

}  // namespace

void UseUtf8CharacterType() {
  if (IsUtf8(nl_langinfo(CODESET))) return;
  const char* current = setlocale(LC_CTYPE, nullptr);
  std::string name = current != nullptr ? current : "C";
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "POSIX") name = "C";
  if (setlocale(LC_CTYPE, (name + ".UTF-8").c_str()) != nullptr) return;
  // C.UTF-8 every current C library has.
  setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace platform::qt
