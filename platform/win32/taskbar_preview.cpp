#include "platform/win32/taskbar_preview.h"

#include <dwmapi.h>

#include <algorithm>
#include <cstdint>

namespace platform::win32 {
namespace {

// A 32-bit top-down bitmap the window manager takes; `bits` its pixels.
HBITMAP MakeBitmap(int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  bits = static_cast<std::uint32_t*>(pixels);
  return bitmap;
}

// GDI leaves the alpha byte at 0, which the window manager would show as
// transparent: every pixel is made opaque.
void MakeOpaque(std::uint32_t* bits, int width, int height) {
  for (std::int64_t i = 0, n = std::int64_t{width} * height; i < n; ++i) bits[i] |= 0xFF000000u;
}

// The window's client area drawn into `dc` as the window draws it, with its
// child windows, whether it shows or not (a minimized program's windows are
// hidden). The window and each child draw their client areas on
// WM_PRINTCLIENT; the sunken edge of a child that has one is drawn here, as
// the system draws it around the child.
void Render(HWND window, HDC dc) {
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT frame{};
    GetWindowRect(child, &frame);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&frame), 2);
    if ((GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0) DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    POINT client{0, 0};
    MapWindowPoints(child, window, &client, 1);
    POINT origin{};
    OffsetViewportOrgEx(dc, client.x, client.y, &origin);
    SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  }
}

// The window's client area at its own size.
HBITMAP Capture(HWND window, SIZE& size) {
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return nullptr;
  size = {client.right, client.bottom};
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = MakeBitmap(size.cx, size.cy, bits);
  if (bitmap == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  Render(window, dc);
  GdiFlush();
  SelectObject(dc, previous);
  DeleteDC(dc);
  MakeOpaque(bits, size.cx, size.cy);
  return bitmap;
}

}  // namespace

void OfferTaskbarPreview(HWND application_window) {
  const BOOL on = TRUE;
  DwmSetWindowAttribute(application_window, DWMWA_FORCE_ICONIC_REPRESENTATION, &on, sizeof on);
  DwmSetWindowAttribute(application_window, DWMWA_HAS_ICONIC_BITMAP, &on, sizeof on);
}

void InvalidateTaskbarPreview(HWND application_window) {
  if (application_window != nullptr) DwmInvalidateIconicBitmaps(application_window);
}

HBITMAP TaskbarThumbnail(HWND main_window, SIZE most) {
  SIZE size{};
  HBITMAP full = Capture(main_window, size);
  if (full == nullptr || most.cx <= 0 || most.cy <= 0) {
    if (full != nullptr) DeleteObject(full);
    return nullptr;
  }
  // The window's proportions, as large as fits, never enlarged.
  const double scale = std::min({1.0, static_cast<double>(most.cx) / size.cx, static_cast<double>(most.cy) / size.cy});
  const int width = std::clamp(static_cast<int>(size.cx * scale + 0.5), 1, static_cast<int>(most.cx));
  const int height = std::clamp(static_cast<int>(size.cy * scale + 0.5), 1, static_cast<int>(most.cy));
  if (width == size.cx && height == size.cy) return full;
  std::uint32_t* bits = nullptr;
  HBITMAP thumbnail = MakeBitmap(width, height, bits);
  if (thumbnail != nullptr) {
    HDC source = CreateCompatibleDC(nullptr);
    HDC target = CreateCompatibleDC(nullptr);
    HGDIOBJ previous_source = SelectObject(source, full);
    HGDIOBJ previous_target = SelectObject(target, thumbnail);
    SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, 0, 0, width, height, source, 0, 0, size.cx, size.cy, SRCCOPY);
    GdiFlush();
    SelectObject(source, previous_source);
    SelectObject(target, previous_target);
    DeleteDC(source);
    DeleteDC(target);
    MakeOpaque(bits, width, height);
  }
  DeleteObject(full);
  return thumbnail;
}

LivePreview TaskbarLivePreview(HWND main_window, HWND application_window) {
  LivePreview preview;
  SIZE size{};
  preview.bitmap = Capture(main_window, size);
  if (preview.bitmap == nullptr) return preview;
  // Where the main window's client area stands, from the application
  // window's frame: where the picture goes on the screen.
  POINT client{0, 0};
  ClientToScreen(main_window, &client);
  RECT frame{};
  GetWindowRect(application_window, &frame);
  preview.offset = {client.x - frame.left, client.y - frame.top};
  return preview;
}

bool HandleTaskbarPreviewMessage(HWND application_window, HWND main_window, UINT message, LPARAM lparam) {
  switch (message) {
    case WM_DWMSENDICONICTHUMBNAIL: {
      // The most the thumbnail may measure: width high, height low.
      if (HBITMAP bitmap = TaskbarThumbnail(main_window, {HIWORD(lparam), LOWORD(lparam)})) {
        DwmSetIconicThumbnail(application_window, bitmap, 0);
        DeleteObject(bitmap);
      }
      return true;
    }
    case WM_DWMSENDICONICLIVEPREVIEWBITMAP: {
      LivePreview preview = TaskbarLivePreview(main_window, application_window);
      if (preview.bitmap != nullptr) {
        DwmSetIconicLivePreviewBitmap(application_window, preview.bitmap, &preview.offset, 0);
        DeleteObject(preview.bitmap);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::win32
