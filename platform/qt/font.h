#pragma once
// Window fonts. A description names the font it was designed with; where that
// font is not installed the nearest installed font of the same design takes
// its place (for the Japanese proportional gothic: IPAPGothic, which keeps
// its metrics), so that Japanese text always shows.

#include <QFont>
#include <string_view>

namespace platform::qt {

// The named font at the given pixel size.
QFont MakeFont(std::string_view name, int pixel_size);

// The height of "0" in the font, the measure a layout is scaled by: the
// height of a line of text in it.
int TextHeight(const QFont& font);

}  // namespace platform::qt
