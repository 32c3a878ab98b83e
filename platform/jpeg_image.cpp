#include "platform/jpeg_image.h"

#include <memory>

#include "platform/jpeg_decoder.h"
#include "platform/screen.h"

bool TJPEGImage::LoadFromBytes(std::span<const std::uint8_t> bytes) noexcept {
  bytes_.clear();
  bitmap_ = {};
  failed_ = false;
  decode_count_ = 0;
  width_ = height_ = 0;
  const std::optional<platform::JpegHeader> header = platform::ReadJpegHeader(bytes);
  if (!header) return false;
  try {
    bytes_.assign(bytes.begin(), bytes.end());
  } catch (...) {
    bytes_.clear();
    return false;
  }
  width_ = header->width;
  height_ = header->height;
  return true;
}

const platform::Bitmap& TJPEGImage::Bitmap() noexcept {
  if (!bytes_.empty() && !failed_ && decode_count_ == 0) {
    ++decode_count_;
    bitmap_ = platform::DecodeJpeg(bytes_, platform::ScreenBitsPerPixel());
    // The headers promised a size; anything else is not the picture we
    // loaded.
    if (bitmap_.Empty() || bitmap_.width != width_ || bitmap_.height != height_) {
      bitmap_ = {};
      failed_ = true;
    }
  }
  return bitmap_;
}

namespace platform {

void RegisterJpegImage() {
  TPicture::RegisterGraphicClass(TJPEGImage::kClassName, [] { return std::make_unique<TJPEGImage>(); });
}

void UnregisterJpegImage() { TPicture::UnregisterGraphicClass(TJPEGImage::kClassName); }

}  // namespace platform
