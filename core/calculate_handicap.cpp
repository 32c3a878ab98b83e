#include "core/calculate_handicap.h"

#include "core/compute_handicap.h"
#include "core/format_handicap.h"
#include "core/parse_entry.h"
#include "core/result_message.h"

std::string CalculateHandicap(HandicapWorksheet& worksheet, const EntryTexts& texts,
                              std::string_view decimal_separator) {
  // Every text is stored before any is parsed.
  for (std::size_t n = 0; n < texts.size(); ++n) worksheet.entry_texts[n] = texts[n];
  // Each value is stored right after its text is parsed; the first failure
  // leaves the later ones as they were.
  for (std::size_t n = 0; n < EntryCount; ++n)
    worksheet.EntryValue(n) = ParseEntry(worksheet.entry_texts[n], decimal_separator);

  ComputeHandicap(worksheet);
  worksheet.handicap_text = FormatHandicap(worksheet.handicap_value, decimal_separator);
  return ComposeResultMessage(worksheet.handicap_text);
}
