#pragma once
// The C library's character type, which Xlib reads the window titles in.
// Qt hands Xlib every title as UTF-8 for WM_NAME; in a locale whose
// character set is not UTF-8 (the C locale, a session without LANG) Xlib
// takes those bytes for Latin-1, and the title arrives garbled for every
// tool that reads WM_NAME.

namespace platform::qt {

// Switches LC_CTYPE alone to the UTF-8 variant of the locale in force
// ("de_DE.ISO-8859-1" becomes "de_DE.UTF-8", "C" and "POSIX" become
// "C.UTF-8") where its character set is not UTF-8. Call after Qt's
// application object, which takes the locale from the environment, and
// before any window. Nothing else the program does reads LC_CTYPE: the
// decimal separator is read from the environment's locale by name.
void UseUtf8CharacterType();

}  // namespace platform::qt
