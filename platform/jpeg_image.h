#pragma once
// A JPEG picture. It keeps the file's bytes and decodes them with libjpeg
// the first time its bitmap is asked for, for the depth of the screen at
// that moment; the bitmap is then kept for every later repaint. Data libjpeg
// cannot decode, whether found while loading (the headers) or on that first
// decoding (the rest), leaves it empty.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/picture.h"

class TJPEGImage : public TGraphic {
 public:
  // The class name stored in a window's description.
  static constexpr const char* kClassName = "TJPEGImage";

  bool LoadFromBytes(std::span<const std::uint8_t> bytes) noexcept override;
  bool Empty() const noexcept override { return bytes_.empty() || failed_; }
  int Width() const noexcept override { return Empty() ? 0 : width_; }
  int Height() const noexcept override { return Empty() ? 0 : height_; }
  const platform::Bitmap& Bitmap() noexcept override;

  // How often the bytes were handed to the decoder: 0 before the first
  // decoding, 1 ever after.
  int DecodeCount() const noexcept { return decode_count_; }
  std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
  bool failed_ = false;
  int decode_count_ = 0;
  platform::Bitmap bitmap_;
};

namespace platform {

// Makes the JPEG picture class known to TPicture; called once at start-up,
// before any window is built.
void RegisterJpegImage();
// Withdraws it again; called at shutdown.
void UnregisterJpegImage();

}  // namespace platform
