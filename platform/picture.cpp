#include "platform/picture.h"

#include <algorithm>
#include <stdexcept>

namespace {

struct GraphicClass {
  std::string name;
  GraphicFactory factory;
};

std::vector<GraphicClass>& Registry() {
  static std::vector<GraphicClass> classes;
  return classes;
}

GraphicClass* FindClass(std::string_view class_name) {
  for (GraphicClass& graphic_class : Registry()) {
    if (graphic_class.name == class_name) return &graphic_class;
  }
  return nullptr;
}

// The parts of the tagged form, or nothing if the data is too short for the
// lengths it declares.
struct TaggedPicture {
  std::string_view class_name;
  std::span<const std::uint8_t> bytes;
};

bool SplitTaggedData(std::span<const std::uint8_t> data, TaggedPicture& out) {
  if (data.empty()) return false;
  const std::size_t name_length = data[0];
  if (name_length == 0 || data.size() < 1 + name_length + 4) return false;
  out.class_name = std::string_view(reinterpret_cast<const char*>(data.data() + 1), name_length);
  const std::uint8_t* count = data.data() + 1 + name_length;
  const std::uint64_t byte_count = std::uint64_t{count[0]} | std::uint64_t{count[1]} << 8 |
                                   std::uint64_t{count[2]} << 16 | std::uint64_t{count[3]} << 24;
  const std::size_t offset = 1 + name_length + 4;
  if (byte_count > data.size() - offset) return false;
  out.bytes = data.subspan(offset, static_cast<std::size_t>(byte_count));
  return true;
}

}  // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

bool TPicture::LoadFromTaggedData(std::span<const std::uint8_t> data) noexcept {
  graphic_.reset();
  try {
    TaggedPicture tagged;
    if (!SplitTaggedData(data, tagged)) return false;
    const GraphicClass* graphic_class = FindClass(tagged.class_name);
    if (graphic_class == nullptr || !graphic_class->factory) return false;
    std::unique_ptr<TGraphic> graphic = graphic_class->factory();
    if (!graphic || !graphic->LoadFromBytes(tagged.bytes)) return false;
    graphic_ = std::move(graphic);
    return true;
  } catch (...) {
    // A factory that cannot build its graphic (out of memory, say) leaves the
    // picture empty like any other unusable data.
    graphic_.reset();
    return false;
  }
}

void TPicture::RegisterGraphicClass(std::string_view class_name, GraphicFactory factory) {
  if (GraphicClass* known = FindClass(class_name)) {
    known->factory = std::move(factory);
    return;
  }
  Registry().push_back(GraphicClass{std::string(class_name), std::move(factory)});
}

void TPicture::UnregisterGraphicClass(std::string_view class_name) {
  std::erase_if(Registry(), [&](const GraphicClass& graphic_class) { return graphic_class.name == class_name; });
}

std::vector<std::string> TPicture::RegisteredGraphicClasses() {
  std::vector<std::string> names;
  for (const GraphicClass& graphic_class : Registry()) names.push_back(graphic_class.name);
  return names;
}

std::vector<std::uint8_t> TagPictureData(std::string_view class_name, std::span<const std::uint8_t> bytes) {
  if (class_name.size() > 255) throw std::length_error("picture class name longer than 255 bytes");
  if (bytes.size() > 0xFFFFFFFFu) throw std::length_error("picture data beyond 4 GiB");
  std::vector<std::uint8_t> out;
  out.reserve(1 + class_name.size() + 4 + bytes.size());
  out.push_back(static_cast<std::uint8_t>(class_name.size()));
  out.insert(out.end(), class_name.begin(), class_name.end());
  const auto count = static_cast<std::uint32_t>(bytes.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(count >> shift));
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
