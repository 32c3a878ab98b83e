#pragma once
// The one setting of the user's locale that the program follows: the decimal
// separator. Read at start-up and again whenever the system announces changed
// settings, always from the event loop, so it never changes during a
// calculation.

#include <string>

namespace platform {

// The user's decimal separator: one UTF-8 character, "." until it is first
// read.
const std::string& DecimalSeparator();

// Reads it again from the user's regional settings; "." when they give none,
// or more than one character.
void ReadDecimalSeparator();

// The separator the user's regional settings give, as one UTF-8 character;
// "" when they give none or more than one character.
std::string SystemDecimalSeparator();  // port

}  // namespace platform
