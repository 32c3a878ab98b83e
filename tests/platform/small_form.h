#pragma once
// A small form for the form tests of every port: two fields with a button
// between them in the Tab cycle, though created last, and a label; drawn in
// IPAPGothic at 96 dpi with the text height that font really has, so that
// nothing is scaled.

#include <optional>

#include "platform/form.h"
#include "platform/form_description.h"
#include "platform/geometry.h"

namespace small_form {

platform::ControlDescription Control(const char* name, const char* class_name, platform::Rect bounds, const char* text,
                                     std::optional<int> tab_order = std::nullopt);

// The height of "0" in the small form's font at 96 dpi, as the port draws it.
int RealTextHeight();

platform::FormDescription Description();

// Handlers for the button that do nothing.
const platform::HandlerTable& IgnoreGo();

}  // namespace small_form
