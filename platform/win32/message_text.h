#pragma once
// A message box's text as the box shows it, laid out by the rule every port
// shares (platform/message_text_layout.h): this port measures runs of text
// with the box's font and draws the pieces, each through the system's
// script engine. Only what shows is measured and drawn: a message of
// megabytes (a long entry quoted whole) costs its first screenful, however
// it scrolls.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/message_display.h"
#include "platform/message_text_layout.h"

namespace platform::win32 {

class MessageText {
 public:
  MessageText(std::vector<ShownLine> lines, HFONT font, int tab_width);

  // Lays the text out within `wrap_width`; a run wider than that takes its
  // own width, up to `max_width`, and breaks anywhere beyond it. Measures no
  // further down than `max_height`.
  void LayOut(int wrap_width, int max_width, int max_height);

  // The laid-out text's width (its widest line) and height (all its lines,
  // those not measured yet estimated).
  SIZE Extent() const { return {layout_.Extent().width, layout_.Extent().height}; }
  int LineHeight() const { return layout_.LineHeight(); }
  // Every line's text, tabs included; measures the whole text for it.
  std::vector<std::wstring> Lines();

  // Draws the lines that meet `clip`, the text's top-left corner at (x, y);
  // measures them first where need be, which may correct Extent().
  void Paint(HDC dc, int x, int y, const RECT& clip);

 private:
  class FontMeasure : public TextMeasure {
   public:
    explicit FontMeasure(HFONT font);
    int LineHeight() const override { return line_height_; }
    void Advances(std::u16string_view run, std::vector<int>& advances) const override;

   private:
    HFONT font_;
    int line_height_ = 0;
  };

  HFONT font_;
  FontMeasure measure_;
  MessageTextLayout layout_;
};

}  // namespace platform::win32
