// handicap-eval: runs the handicap calculation on lines of nine
// TAB-separated entry texts (scores 1-3, course ratings 1-3, slope ratings
// 1-3) from standard input, with the decimal separator of the locale it runs
// in, and writes one line for each:
//
//   OK <handicap text>
//   ERR <error class name> <n>   n = the entry (1-9) that failed, 0 for the arithmetic
//   BAD <field count>            the line did not have nine fields
//
// It runs the same calculation as the calculate command, with the decimal
// separator the platform reads for it. The exit status is 0, or 1 when some
// line was BAD.

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "core/calculate_handicap.h"
#include "core/calculation_errors.h"
#include "core/handicap_worksheet.h"
#include "core/parse_entry.h"
#include "platform/locale_settings.h"

namespace {

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// The entry (1-9) that stops the calculation, the first one down the columns
// that is not a number or lies beyond the range of a double; 0 when every
// entry is fine and the arithmetic failed.
int FailingEntry(const std::vector<std::string>& fields, const std::string& separator) {
  for (int n = 0; n < 9; ++n) {
    try {
      ParseEntry(fields[n], separator);
    } catch (const Exception&) {
      return n + 1;
    }
  }
  return 0;
}

// Returns the line to write.
std::string Evaluate(HandicapWorksheet& worksheet, const std::vector<std::string>& fields) {
  const std::string& separator = platform::DecimalSeparator();
  try {
    CalculateHandicap(
        worksheet, {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7], fields[8]},
        separator);
  } catch (const Exception& e) {
    return "ERR " + std::string(e.ClassName()) + " " + std::to_string(FailingEntry(fields, separator));
  }
  return "OK " + worksheet.handicap_text;
}

}  // namespace

int main() {
#ifdef _WIN32
  // Bytes in and out as they are, as on Linux: no CR LF for a line feed, and
  // a Ctrl+Z byte is a byte like any other, not the end of the input.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  platform::ReadDecimalSeparator();
  HandicapWorksheet worksheet;
  int status = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 9) {
      std::cout << "BAD " << fields.size() << '\n';
      status = 1;
      continue;
    }
    std::cout << Evaluate(worksheet, fields) << '\n';
  }
  worksheet.ReleaseTexts();
  return status;
}
