#include "platform/application_title.h"

#include "platform/utf8.h"
#include "platform/web/page.h"

namespace platform {
namespace {

// A page's path is UTF-8 once decoded, with "/" between the folders; the
// rest of the title goes to lower case by the browser's Unicode rules, so
// that "ÄRGER" becomes "Ärger".
std::string LowerCase(std::string_view text) {
  bool ascii = true;
  for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) return web::TakeString(kt_lower_case(text.data(), text.size()));
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

constexpr PathCodePage kUtf8Paths = {'/', Utf8CharacterLength, LowerCase};

}  // namespace

// The page stands for the executable: its path on the site names the
// program, as a copy of Kotorina.html saved as Hccalc.html is "Hccalc".
std::string ExecutablePath() { return web::TakeString(kt_page_path()); }

std::string TitleFromExecutablePath(std::string_view executable_path) {
  return DeriveApplicationTitle(executable_path, kUtf8Paths);
}

// The module that holds the code, which the reports' addresses are offsets
// into.
std::string ExecutableFileName() { return "kotorina.wasm"; }

}  // namespace platform
