#include "platform/label_colors.h"

#include <variant>

#include "platform/color_contrast.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/shape.h"

namespace platform {

LabelColors ChooseLabelColors(const LabelSetting& setting, const std::function<Rgb(const TColor&)>& resolve) {
  const Rgb text = resolve(setting.text);
  if (!setting.own || *setting.own == setting.window) return {resolve(setting.window), text};
  Rgb ground = resolve(*setting.own);
  if (std::holds_alternative<SystemColor>(*setting.own) && setting.backdrop && !IsLight(ground)) {
    ground = resolve(*setting.backdrop);
  }
  return {ground, ReadableTextColor(text, ground)};
}

LabelSetting SettingOf(const TLabel& label) {
  const TForm& form = label.Owner();
  LabelSetting setting{label.Color(), form.Color(), form.FontColor(), std::nullopt};
  const Rect bounds = label.BoundsRect();
  // While the label is being built it is not among the controls yet: all
  // there are then came before it.
  for (const TControl* control : form.Controls()) {
    if (control == &label) break;
    const auto* shape = dynamic_cast<const TShape*>(control);
    if (shape != nullptr && shape->BoundsRect().Contains(bounds)) setting.backdrop = shape->Fill();
  }
  return setting;
}

LabelColors CurrentLabelColors(const TLabel& label) { return ChooseLabelColors(SettingOf(label), ResolveColor); }

}  // namespace platform
