#pragma once
// Pictures: a graphic of some registered class, and the picture that holds
// one.
//
// A window's description stores a picture in its tagged form: one byte
// giving the length of the graphic's class name, the class name itself, then
// a 32-bit little-endian byte count followed by that many bytes of the
// picture file. The class name is looked up among the graphic classes
// registered at start-up, so a description can name a class this build does
// not know and the window is still built: the picture just stays empty.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"

// A picture of one kind (a JPEG image, ...). Nothing here throws: data the
// graphic cannot use leaves it empty.
class TGraphic {
 public:
  virtual ~TGraphic() = default;

  // Takes the picture file's bytes; false, and empty, if they are unusable.
  virtual bool LoadFromBytes(std::span<const std::uint8_t> bytes) noexcept = 0;
  // Nothing to draw: never loaded, or the data proved unusable.
  virtual bool Empty() const noexcept = 0;
  // The picture's own size in pixels; 0 x 0 when empty.
  virtual int Width() const noexcept = 0;
  virtual int Height() const noexcept = 0;
  // The picture as pixels, decoded for the screen the first time it is
  // asked for and kept; an empty bitmap when the picture is empty.
  virtual const platform::Bitmap& Bitmap() noexcept = 0;
};

using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Replaces the picture with the one in `data` (the tagged form above).
  // A truncated tag, a byte count beyond the data, an unregistered class
  // name or unusable picture bytes leave the picture empty and return false.
  // Bytes after the picture's data are ignored.
  bool LoadFromTaggedData(std::span<const std::uint8_t> data) noexcept;

  // The graphic held, or nullptr when the picture is empty.
  TGraphic* Graphic() const noexcept { return graphic_.get(); }
  bool Empty() const noexcept { return !graphic_ || graphic_->Empty(); }
  int Width() const noexcept { return graphic_ ? graphic_->Width() : 0; }
  int Height() const noexcept { return graphic_ ? graphic_->Height() : 0; }

  // The process-wide registry of graphic classes, by the name the tagged
  // form stores. Registering a name again replaces its factory; pictures
  // already loaded keep their graphics when a class is withdrawn.
  static void RegisterGraphicClass(std::string_view class_name, GraphicFactory factory);
  static void UnregisterGraphicClass(std::string_view class_name);
  // The registered class names, in the order of registration.
  static std::vector<std::string> RegisteredGraphicClasses();

 private:
  std::unique_ptr<TGraphic> graphic_;
};

// Makes the tagged form of a picture. Throws std::length_error for a class
// name longer than 255 bytes or bytes beyond 4 GiB, neither of which the
// form can hold.
std::vector<std::uint8_t> TagPictureData(std::string_view class_name, std::span<const std::uint8_t> bytes);
