#pragma once
// The web port's native counterparts of the neutral classes: elements of
// the page, known by their handles (platform/web/page.h). Nothing outside
// platform/web/ and the tests includes this.

// What the page looks like from outside is written down in form.cpp.

#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"
#include "platform/label.h"

struct TControl::Impl {
  int element = 0;
};

struct TForm::Impl {
  int window = 0;
};

namespace platform::web {

inline int Element(const TControl& control) { return control.GetImpl().element; }
inline int Element(const TForm& form) { return form.GetImpl().window; }

// The control or window an element stands for; null for any other.
TControl* ControlOf(int element);
TForm* FormOf(int window);
// The browser's keyword for a system colour.
std::string SystemColorKeyword(SystemColor color);

// Ties an element to what it stands for; null unties it.
void BindControl(int element, TControl* control);
void BindForm(int window, TForm* form);

// The application icon as a URL the page can show (a data: URL).
const std::string& IconUrl();

// A colour as the page's style takes it: a fixed one as rgb(), a system
// colour as the browser's keyword for it, which follows the user's scheme
// by itself.
std::string PageColor(const TColor& color);
std::string PageColor(Rgb color);

// Paints a label in the colours the rule gives it under the scheme now.
void ApplyLabelColors(const TLabel& label);
// What the program does when the user's scheme changes: every window's
// labels are painted again.
void FollowScheme();

}  // namespace platform::web
