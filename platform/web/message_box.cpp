#include "platform/message_box.h"

#include <map>
#include <string>

#include "platform/application.h"
#include "platform/error_boundary.h"
#include "platform/error_box.h"
#include "platform/message_box_layout.h"
#include "platform/message_display.h"
#include "platform/web/page.h"

namespace platform {
namespace {

// A line of the message longer than this is shown as several (platform/
// message_display.h), so that the page lays out short lines only.
constexpr std::size_t kLongestShownLine = 1024;

// The box's id in the page: "ErrorBox" for the box with the stop icon,
// "ResultDialog" for the other; a second one open at once (an error box over
// an error box) gets a number behind it, as ids are unique in a page.
class BoxName {
 public:
  explicit BoxName(const MessageBoxContent& content)
      : base_(content.icon == MessageIcon::kStop ? "ErrorBox" : "ResultDialog"), number_(++Open()[base_]) {}
  ~BoxName() { --Open()[base_]; }
  BoxName(const BoxName&) = delete;
  BoxName& operator=(const BoxName&) = delete;

  std::string Id() const { return number_ == 1 ? base_ : base_ + std::to_string(number_); }

 private:
  static std::map<std::string, int>& Open() {
    static std::map<std::string, int> open;
    return open;
  }
  std::string base_;
  int number_;
};

std::string ShownText(const MessageBoxContent& content) {
  std::string shown;
  bool first = true;
  for (const ShownLine& line : ShownLines(content.text, content.quoted, kLongestShownLine)) {
    if (!first) shown += '\n';
    shown += line.text;
    first = false;
  }
  return shown;
}

// Measures the box as the page draws it and places its parts by the layout
// rule.
void Arrange(int box) {
  int metrics[10] = {};
  kt_box_metrics(box, metrics);
  MessageBoxMeasures measures;
  measures.units = {metrics[0], metrics[1]};
  measures.button_caption_width = metrics[2];
  measures.monitor = {0, 0, metrics[3], metrics[4]};
  measures.work_area = measures.monitor;
  measures.frame = {metrics[5], metrics[6]};
  measures.scroll_bar_width = metrics[7];
  measures.icon = {metrics[8], metrics[8]};
  int text[2] = {};
  kt_box_measure_text(box, MessageWrapWidth(measures.monitor), MaxMessageTextWidth(measures), text);
  measures.text = {text[0], text[1]};
  const MessageBoxLayout layout = LayOutMessageBox(measures);
  const int placed[16] = {layout.client.width, layout.client.height, layout.icon.left,        layout.icon.top,
                          layout.icon.width,   layout.icon.height,   layout.text.left,        layout.text.top,
                          layout.text.width,   layout.text.height,   layout.button.left,      layout.button.top,
                          layout.button.width, layout.button.height, layout.frame_position.x, layout.frame_position.y};
  kt_box_place(box, placed, layout.text_scrolls ? 1 : 0);
}

}  // namespace

// The box is a modal <dialog> of the page; its loop takes the page's events
// until the box ends, handing on those that are not its own, as a modal
// loop of the desktop does. A box opened from inside it (the clipboard's
// refusal) runs its own loop above this one, which goes on when it ends.
void ShowMessageBox(const MessageBoxContent& content) {
  const BoxName name(content);
  const std::string shown = ShownText(content);
  const int box = kt_box_open(name.Id().c_str(), content.caption.c_str(), shown.data(), shown.size(),
                              content.icon == MessageIcon::kStop ? 1 : 0, content.button.c_str());
  Arrange(box);
  for (;;) {
    if (Application != nullptr && Application->Terminated()) break;
    const web::Event event = web::NextEvent();
    if (event.handle == box && event.kind == web::EventKind::kBoxEnd) break;
    if (event.handle == box && event.kind == web::EventKind::kBoxCopy) {
      Guarded([&] { CopyMessageBox(content); });
      continue;
    }
    // The windows beneath are inert: a press that reached one before the
    // box opened is dropped, as a disabled window drops it.
    if (event.kind == web::EventKind::kClick) continue;
    web::Dispatch(event);
  }
  kt_box_close(box);
}

bool WriteSystemClipboard(std::string_view text) { return kt_clipboard_write(text.data(), text.size()) != 0; }

void Beep() { kt_beep(); }

// The browser's own boxes (alert) show no icon, cannot be copied from as the
// program's can, and stop the page: the error box is the program's.
bool ShowSystemErrorBox(const MessageBoxContent&) { return false; }

}  // namespace platform
