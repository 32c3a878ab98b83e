#pragma once
// Picture files for the tests of the platform's picture code: a baseline
// JPEG of 100 x 100 pixels and an .ico file with one 32 x 32 image of 4 bits
// per pixel. They are copies of the program's own logo and icon, but the
// platform knows nothing of those.

#include <cstdint>
#include <span>

std::span<const std::uint8_t> SampleJpegFile();
std::span<const std::uint8_t> SampleIconFile();
