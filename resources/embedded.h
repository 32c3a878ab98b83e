#pragma once
// The files compiled into the executable from resources/.

#include <cstdint>
#include <span>

// The application icon as an .ico file holding the one 32 x 32 image.
std::span<const std::uint8_t> MainIconFile();
// The icon at the window's other sizes, 16, 48, 64, 128 and 256 pixels
// square, as one .ico file of uncompressed 32-bit images (the pixels of
// kotorina-<N>.png, drawn by draw_icon.py): ready to use at start, with
// nothing to decode. The 32-pixel one is MainIconFile().
std::span<const std::uint8_t> WindowIconsFile();
// The logo picture, a JPEG file.
std::span<const std::uint8_t> LogoJpegFile();
