#pragma once
// The files compiled into the executable from resources/.

#include <cstdint>
#include <span>

// The application icon as an .ico file holding the one 32 x 32 image.
std::span<const std::uint8_t> MainIconFile();
// The icon at the window's other sizes, PNG files of 16, 48, 64, 128 and
// 256 pixels square; the 32-pixel one is MainIconFile().
std::span<const std::uint8_t> WindowIcon16Png();
std::span<const std::uint8_t> WindowIcon48Png();
std::span<const std::uint8_t> WindowIcon64Png();
std::span<const std::uint8_t> WindowIcon128Png();
std::span<const std::uint8_t> WindowIcon256Png();
// The logo picture, a JPEG file.
std::span<const std::uint8_t> LogoJpegFile();
