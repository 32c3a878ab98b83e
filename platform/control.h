#pragma once
// A control on a window. Controls are built by their window (TForm) from its
// description and live as long as it does. A windowed control (an entry
// field, a button) can take the focus and lies above every control that is
// only painted onto its window (a label, a shape, a picture).
//
// Each port supplies the control's native counterpart, TControl::Impl, and
// the members marked "port" below; the rest is the same everywhere.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/form_description.h"
#include "platform/geometry.h"
#include "platform/object.h"

class TForm;

namespace platform {

// How a control comes by the focus, which decides what an entry field does
// with its text (TForm::ControlEntered).
enum class FocusEntry : std::uint8_t {
  kOther,          // Tab, an arrow key on a button, the first activation...
  kLeftPress,      // a left mouse press, which places the caret instead
  kWindowReturns,  // its window activated again: what was selected stays
};

}  // namespace platform

class TControl : public TObject {
 public:
  struct Impl;

  ~TControl() override;  // port

  const std::string& Name() const { return name_; }
  TForm& Owner() const { return owner_; }
  bool Windowed() const { return windowed_; }
  // The colour the description gives it; none: its window's.
  const std::optional<TColor>& Color() const { return color_; }

  // Where the control lies, relative to its window's client area.
  platform::Rect BoundsRect() const;                 // port
  void SetBoundsRect(const platform::Rect& bounds);  // port
  // Whether it has the keyboard focus; giving it the focus, as Tab would
  // unless told otherwise.
  bool Focused() const;                                                      // port
  void SetFocus(platform::FocusEntry entry = platform::FocusEntry::kOther);  // port
  // Whether Tab could give it the focus now: a windowed control, shown and
  // enabled.
  bool CanTakeFocus() const;  // port

  Impl& GetImpl() const { return *impl_; }

 protected:
  TControl(TForm& owner, const platform::ControlDescription& description, bool windowed,
           std::unique_ptr<Impl> impl);  // port

 private:
  TForm& owner_;
  std::string name_;
  bool windowed_;
  std::optional<TColor> color_;
  std::unique_ptr<Impl> impl_;
};
