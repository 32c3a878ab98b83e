#include "platform/application_title.h"

#include <unistd.h>

#include <QString>
#include <vector>

#include "platform/utf8.h"

namespace platform {
namespace {

// Linux paths are UTF-8, with "/" between the folders; the rest of the title
// goes to lower case by the Unicode rules, so that "ÄRGER" becomes "Ärger".
std::string LowerCase(std::string_view text) {
  bool ascii = true;
  for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

constexpr PathCodePage kUtf8Paths = {'/', Utf8CharacterLength, LowerCase};

}  // namespace

std::string ExecutablePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string TitleFromExecutablePath(std::string_view executable_path) {
  return DeriveApplicationTitle(executable_path, kUtf8Paths);
}

std::string ExecutableFileName() {
  const std::string path = ExecutablePath();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
