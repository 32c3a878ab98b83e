#pragma once
// The web port's native counterparts of the neutral classes: elements of
// the page, known by their handles (platform/web/page.h). Nothing outside
// platform/web/ and the tests includes this.
//
// The page, as the browser tests see it:
//  - the window is an element with the id of its name ("Form1") holding a
//    caption bar (the icon and the caption) and the client area;
//  - every control is an element with the id of its name: the entry fields
//    <input> ("Edit1".."Edit9"), the button a <button> ("Button1"), the
//    labels <span>, the credit box a <div>, the logo a <canvas> painted
//    from what libjpeg decoded;
//  - each box ("ErrorBox", "ResultDialog") is a modal <dialog> with that id,
//    its text in the element of class "kt-box-text" and its button a
//    <button> of class "kt-box-button";
//  - the tab's title is the application title, derived from the page's file
//    name by the title rule;
//  - document.body.dataset.state is "ready" once the window is shown and a
//    control has the focus, and "ended" once the program has ended.

#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/form.h"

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
// Ties an element to what it stands for; null unties it.
void BindControl(int element, TControl* control);
void BindForm(int window, TForm* form);

// The application icon as a URL the page can show (a data: URL).
const std::string& IconUrl();

// 0xRRGGBB, as the page takes colours.
int PageColor(const TColor& color);

}  // namespace platform::web
