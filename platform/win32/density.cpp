#include "platform/win32/density.h"

#include "platform/screen.h"

namespace platform::win32 {
namespace {

template <class Function>
Function User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                           : nullptr;
}

}  // namespace

int WindowDensity(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (get_dpi_for_window != nullptr && window != nullptr) {
    if (const UINT dpi = get_dpi_for_window(window); dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenPixelsPerInch();
}

int MonitorDensity(HMONITOR monitor) {
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto get_dpi_for_monitor = [] {
    HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore != nullptr ? reinterpret_cast<GetDpiForMonitorFunction>(
                                   reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
                             : nullptr;
  }();
  UINT x = 0, y = 0;
  // MDT_EFFECTIVE_DPI, the density windows are laid out for.
  if (get_dpi_for_monitor != nullptr && monitor != nullptr && SUCCEEDED(get_dpi_for_monitor(monitor, 0, &x, &y)) &&
      y > 0) {
    return static_cast<int>(y);
  }
  return ScreenPixelsPerInch();
}

int MetricAt(int index, int density) {
  using GetMetricForDpiFunction = int(WINAPI*)(int, UINT);
  static const auto get_metric_for_dpi = User32Function<GetMetricForDpiFunction>("GetSystemMetricsForDpi");
  if (get_metric_for_dpi != nullptr && density > 0) return get_metric_for_dpi(index, static_cast<UINT>(density));
  return GetSystemMetrics(index);
}

bool MessageFontAt(int density, LOGFONTW& font) {
  using ParametersForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  static const auto parameters_for_dpi = User32Function<ParametersForDpiFunction>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  const bool got = parameters_for_dpi != nullptr && density > 0
                       ? parameters_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0,
                                            static_cast<UINT>(density)) != FALSE
                       : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
  if (got) font = metrics.lfMessageFont;
  return got;
}

RECT FrameAround(RECT client, DWORD style, DWORD ex_style, int density) {
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjust_for_dpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  if (adjust_for_dpi == nullptr || density <= 0 ||
      !adjust_for_dpi(&client, style, FALSE, ex_style, static_cast<UINT>(density))) {
    AdjustWindowRectEx(&client, style, FALSE, ex_style);
  }
  return client;
}

}  // namespace platform::win32
