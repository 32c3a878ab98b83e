#pragma once
// A top-level window built from a stored description (platform/
// form_description.h):
//  - the window's caption, position, frame, colour and font, the font scaled
//    to the screen's density;
//  - its controls, created in the description's order, each later one
//    painted over the earlier ones and every windowed control above all that
//    are only painted; when the height of "0" in the scaled font differs
//    from the one the layout was made for, every control's edges are scaled
//    by the ratio of the two (platform/form_layout.h);
//  - the Tab cycle in the controls' tab order, wrapping at both ends; the
//    first control of it gets the focus, as if tabbed into, when the window
//    is first activated, and the control that last had the focus gets it
//    back whenever the window is activated again;
//  - with auto_size, a client area exactly as large as the controls'
//    extents plus border_width on every side, kept so whenever a control
//    moves or changes its size, and no other size: the frame cannot be
//    dragged and a maximised window keeps it.
// Positions of controls are relative to the area inside that band.
//
// Each port supplies the window's native counterpart, TForm::Impl, and the
// members marked "port"; the rest is the same everywhere.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"
#include "platform/control.h"
#include "platform/form_description.h"
#include "platform/geometry.h"
#include "platform/object.h"
#include "platform/screen.h"

namespace platform {

using EventHandler = std::function<void(TObject* sender)>;
// The handlers a window offers its description, by name ("Button1Click").
using HandlerTable = std::map<std::string, EventHandler, std::less<>>;

}  // namespace platform

class TForm : public TObject {
 public:
  struct Impl;

  // Builds the window, still hidden; raises Exception when the description
  // names a control class or a handler that does not exist, or has no valid
  // design density.
  TForm(TObject* owner, const platform::FormDescription& description, const platform::HandlerTable& handlers = {},
        int pixels_per_inch = platform::ScreenPixelsPerInch());  // port
  ~TForm() override;                                             // port

  const std::string& Name() const { return name_; }

  // The controls in the order of their creation.
  const std::vector<TControl*>& Controls() const { return controls_; }
  // The controls that take the focus, in Tab order.
  const std::vector<TControl*>& TabOrder() const { return tab_order_; }
  // Null when the window has no control of that name.
  TControl* FindControl(std::string_view name) const;
  // The control of that name and class; raises Exception when there is none.
  template <class Control>
  Control* ControlNamed(std::string_view name) const {
    auto* control = dynamic_cast<Control*>(FindControl(name));
    if (control == nullptr) throw Exception("The window " + name_ + " has no control " + std::string(name));
    return control;
  }
  // The control that has the focus, or last had it while the window was
  // active; null before any had.
  TControl* ActiveControl() const { return active_control_; }

  int BorderWidth() const { return border_width_; }
  // The window's colour and its font's, as the description names them.
  const TColor& Color() const { return color_; }
  const TColor& FontColor() const { return font_color_; }

  void Show();                                 // port
  void Close();                                // port
  platform::WindowState State() const;         // port
  void SetState(platform::WindowState state);  // port

  // Fits the window to its controls (with auto_size); done by itself
  // whenever the window is shown or a control changes its bounds.
  void AdjustSize();

  // What the port does whenever the window is activated: the first time,
  // when no control has the focus yet, the first control of the Tab cycle
  // that can take it is entered as if by Tab (an entry field selects its
  // text); later, the control that last had the focus gets it back as it
  // was. False when neither happened (no control can take the focus), and
  // the port leaves the focus to the system.
  bool Activated();
  // The control that last had the focus gets it back as it was, when it can
  // take it; false otherwise. What the port does when the window itself is
  // given the focus.
  bool GiveFocusBack();

  // What the port reports whenever one of the window's controls has got
  // the focus, and how: the window gives it back to that control when
  // activated again, and an entry field entered any way but by a left press
  // or the window's return selects its whole text, so that typing replaces
  // it.
  void ControlEntered(TControl& control, platform::FocusEntry entry);
  // What the port reports of a control going before its window does.
  void ControlGone(const TControl& control);

  // Moves the focus along the Tab cycle from `from`, forwards or
  // backwards, wrapping at both ends and passing over controls that cannot
  // take it: what the arrow keys on a button do.
  void FocusNeighbour(const TControl& from, bool forward);

  // Lays the window out again for another density by the rule it was built
  // with: the font from the density, every control's edges from the height
  // of "0" in that font and the designed bounds (never from the bounds of
  // an earlier density, so that nothing drifts), a label as large as its
  // caption, the picture at its own size; then the window fits its
  // controls. The Win32 port calls it when the window comes onto a monitor
  // of another density.
  void ChangeDensity(int pixels_per_inch);  // port
  // The density the window is laid out for.
  int PixelsPerInch() const { return pixels_per_inch_; }
  // What the window was built from.
  const platform::WindowDescription& DesignedWindow() const { return designed_window_; }
  const std::vector<platform::ControlDescription>& DesignedControls() const { return designed_controls_; }

  Impl& GetImpl() const { return *impl_; }

 private:
  // Everything the constructor does, after the members are set.
  void Build(const platform::FormDescription& description, const platform::HandlerTable& handlers, int pixels_per_inch);
  // Makes the native window with its caption, position, frame, colour and
  // the font at the density's size.
  void MakeWindow(const platform::WindowDescription& window, int pixels_per_inch);  // port
  void CreateControls(const platform::FormDescription& description, const platform::HandlerTable& handlers);
  void BuildTabOrder(const platform::FormDescription& description);
  // The height of "0" in the window's font.
  int TextHeight() const;  // port
  // Gives the client area the size of the controls' extents plus the band.
  void SetControlAreaSize(platform::Size size);  // port
  // Stacks the windowed controls above the painted ones, in their order,
  // and chains the Tab cycle.
  void ArrangeControls();  // port

  std::string name_;
  int border_width_ = 0;
  bool auto_size_ = false;
  TColor color_ = clBtnFace;
  TColor font_color_ = clWindowText;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<TControl>> owned_controls_;
  std::vector<TControl*> controls_;
  std::vector<TControl*> tab_order_;
  bool adjusting_ = false;
  bool activated_ = false;
  TControl* active_control_ = nullptr;
  int pixels_per_inch_ = 0;
  platform::WindowDescription designed_window_;
  std::vector<platform::ControlDescription> designed_controls_;
};
