#pragma once
// Fontconfig reads its configuration (some seventy files, through an XML
// parser) and maps its caches the first time the toolkit asks for a font:
// about 4 ms, which lay on the way to the first paint, inside the form's
// first text measurement. Begun on a thread of its own before Qt's
// application object is made, that work runs beside the toolkit's start (its
// connection to the display, its plug-ins); Qt's own FcInit then finds the
// configuration loaded. Fontconfig guards its current configuration itself,
// so a font asked for before Finish() costs only the work done twice.

#include <thread>

namespace platform::qt {

class FontWarmUp {
 public:
  // Starts loading the configuration; where no thread can be made, the
  // toolkit loads it at its first font, as it would without this.
  FontWarmUp() noexcept;
  ~FontWarmUp() { Finish(); }
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the configuration is loaded.
  void Finish() noexcept;

 private:
  std::thread thread_;
};

}  // namespace platform::qt
