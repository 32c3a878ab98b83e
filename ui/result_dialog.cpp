#include "ui/result_dialog.h"

#include "platform/application.h"
#include "platform/message_box.h"

void ResultDialog(std::string_view message) {
  platform::ShowMessageBox({.caption = Application != nullptr ? Application->Title() : std::string(),
                            .text = std::string(message),
                            .icon = platform::MessageIcon::kNone,
                            .copy = platform::CopyScope::kWholeBox});
}
