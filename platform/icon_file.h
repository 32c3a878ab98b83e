#pragma once
// Reading an .ico file: its images as pixels with transparency. Decoded here
// rather than by the system, so the icon is the same on every system and
// needs no image plug-in.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace platform {

// Decodes the largest image of an .ico file (as DecodeIconImage decodes
// it). An empty bitmap for data that is not such an icon.
Bitmap DecodeIconFile(std::span<const std::uint8_t> data);

// The images of an .ico file, each as an icon resource holds it (a
// BITMAPINFOHEADER of twice the height, the colours, the mask), in the
// file's order; none for data that is not an .ico file.
std::vector<std::span<const std::uint8_t>> IconFileImages(std::span<const std::uint8_t> data);

// Decodes one such image: a 4-bit-per-pixel bitmap with its palette and
// 1-bit mask (transparent pixels get alpha 0), or a 32-bit one whose pixels
// carry their own alpha (the mask is used only where every alpha is 0). An
// empty bitmap for anything else.
Bitmap DecodeIconImage(std::span<const std::uint8_t> image);

// The same, straight into a list of images as X11's _NET_WM_ICON holds them:
// appends the image's width, its height and its pixels to `out`; false,
// appending nothing, for an image it cannot decode. IconImagePixels tells
// how many pixels an image has (0 for none), to reserve the room first.
bool AppendIconImage(std::span<const std::uint8_t> image, std::vector<std::uint32_t>& out);
std::size_t IconImagePixels(std::span<const std::uint8_t> image);

}  // namespace platform
