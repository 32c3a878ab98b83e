#include "platform/win32/icons.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

std::uint32_t Little32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t Big32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// The first image of an .ico file: its entry's bytes are what an icon
// resource holds.
HICON IconFromIconFile(std::span<const std::uint8_t> file, int width, int height) {
  if (file.size() < 6 + 16 || file[2] != 1 || file[4] == 0) return nullptr;
  const std::uint32_t size = Little32(file, 6 + 8), offset = Little32(file, 6 + 12);
  if (offset > file.size() || size > file.size() - offset) return nullptr;
  return CreateIconFromResourceEx(const_cast<BYTE*>(file.data() + offset), size, TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

// A rendering's width: an icon resource's image, from its BITMAPINFOHEADER,
// or a PNG file, from its header chunk; 0 for anything else.
int RenderingWidth(std::span<const std::uint8_t> rendering) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (rendering.size() >= 40 && Little32(rendering, 0) == 40) return static_cast<int>(Little32(rendering, 4));
  if (rendering.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), rendering.begin())) return 0;
  return static_cast<int>(Big32(rendering, 16));
}

}  // namespace

ProgramIcons LoadProgramIcons(const ProgramIdentity& identity) {
  ProgramIcons icons;
  const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
  icons.big = static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, big, big, LR_SHARED));
  if (icons.big == nullptr) {
    icons.big = IconFromIconFile(identity.icon_file, big, big);
    icons.owns_big = icons.big != nullptr;
  }
  // The rendering of the small size, or else the nearest larger one.
  std::span<const std::uint8_t> best;
  int best_width = 0;
  for (const std::span<const std::uint8_t> rendering : identity.icon_renderings) {
    const int width = RenderingWidth(rendering);
    if (width >= small && (best_width == 0 || width < best_width)) {
      best = rendering;
      best_width = width;
    }
  }
  if (!best.empty()) {
    icons.small = CreateIconFromResourceEx(const_cast<BYTE*>(best.data()), static_cast<DWORD>(best.size()), TRUE,
                                           0x00030000, small, small, LR_DEFAULTCOLOR);
  }
  if (icons.small == nullptr && icons.big != nullptr) {
    icons.small = static_cast<HICON>(CopyImage(icons.big, IMAGE_ICON, small, small, 0));
  }
  return icons;
}

void DestroyProgramIcons(const ProgramIcons& icons) {
  if (icons.big != nullptr && icons.owns_big) DestroyIcon(icons.big);
  if (icons.small != nullptr) DestroyIcon(icons.small);
}

}  // namespace platform::win32
