#include "platform/application_title.h"

namespace platform {
namespace {

// Calls `visit(position, length)` for each whole character of the text, in
// order, until it returns false.
template <class Visit>
void ForEachCharacter(std::string_view text, const PathCodePage& code_page, Visit visit) {
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t length = code_page.character_length(text.substr(position));
    if (length == 0 || length > text.size() - position) length = 1;
    if (!visit(position, length)) return;
    position += length;
  }
}

}  // namespace

std::string DeriveApplicationTitle(std::string_view executable_path, const PathCodePage& code_page) {
  std::string_view name = executable_path;
  std::size_t after_separator = 0;
  ForEachCharacter(name, code_page, [&](std::size_t at, std::size_t length) {
    if (length == 1 && name[at] == code_page.separator) after_separator = at + 1;
    return true;
  });
  name.remove_prefix(after_separator);
  ForEachCharacter(name, code_page, [&](std::size_t at, std::size_t length) {
    if (length == 1 && name[at] == '.') {
      name = name.substr(0, at);
      return false;
    }
    return true;
  });

  // The first whole character keeps its case.
  std::size_t first = name.empty() ? 0 : code_page.character_length(name);
  if (first > name.size()) first = name.size();
  std::string title(name.substr(0, first));
  title += code_page.lower_case(name.substr(first));

  std::size_t end = 0;
  ForEachCharacter(title, code_page, [&](std::size_t at, std::size_t length) {
    if (at + length > kMaxTitleBytes) return false;
    end = at + length;
    return true;
  });
  title.resize(end);
  return title;
}

}  // namespace platform
