#pragma once
// Painting on a display of 256 colours or fewer. The logo is decoded there
// to at most 236 colours (platform/jpeg_decoder.h); the form realises a
// palette of exactly those and of its own few colours (its ground, its text,
// the labels' and the shapes' colours, black and white), and asks for every
// colour it paints as the nearest entry of that palette rather than a
// dithered mix of the system's twenty.

#include <windows.h>

#include "platform/form.h"

namespace platform::win32 {

// The palette for the form's colours and pictures (pictures are decoded for
// it, which is their first drawing anyway).
HPALETTE MakeFormPalette(TForm& form);

// A colour as the form paints it: through its palette where it has one.
COLORREF PaintColor(const TForm& form, COLORREF color);

}  // namespace platform::win32
