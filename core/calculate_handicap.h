#pragma once
// The whole calculation behind the calculate button, without a window: the
// entry texts in, the result message out.

#include <array>
#include <string>
#include <string_view>

#include "core/handicap_worksheet.h"

// The entry texts in the order they are read and parsed: the scores of
// rounds 1 to 3, then their course ratings, then their slope ratings.
using EntryTexts = std::array<std::string_view, EntryCount>;

// Stores all the texts in the worksheet; then parses each with ParseEntry
// and stores its value right away, in that order; computes the handicap
// (ComputeHandicap), stores its text (FormatHandicap) and returns the result
// message (ComposeResultMessage). `decimal_separator` is the user's, one
// UTF-8 character.
//
// The first failure ends it and passes out unchanged: EConvertError or
// EOverflow from an entry (later entries are not looked at), EZeroDivide,
// EInvalidOp or EOverflow from the arithmetic. The worksheet keeps what was
// written before the failure and, in the fields after it, what the previous
// calculation left.
std::string CalculateHandicap(HandicapWorksheet& worksheet, const EntryTexts& texts,
                              std::string_view decimal_separator);
