#pragma once
// A message box's text as the box shows it: wrapped within a width at the
// spaces and between ideographs, tabs at every eighth average character,
// each line end (CR, LF or CR LF) starting a new line; a run too long for
// the width widens the text up to a limit and breaks anywhere beyond it.
//
// The text is measured once, character by character, and painted a line at
// a time, only where it shows: a message of megabytes (a long entry quoted
// whole) costs its measuring and no more, however it scrolls.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::win32 {

class MessageText {
 public:
  // Measures the text in the font.
  MessageText(std::wstring text, HFONT font, int tab_width);

  // Lays the text out within `wrap_width`; a run wider than that takes its
  // own width, up to `max_width`, and breaks anywhere beyond it.
  void LayOut(int wrap_width, int max_width);

  // The laid-out text's width (its widest line) and height (all its lines).
  SIZE Extent() const { return extent_; }
  int LineHeight() const { return line_height_; }
  std::size_t LineCount() const { return lines_.size(); }
  // The text of a line, without its line end.
  std::wstring_view Line(std::size_t index) const;

  // Draws the lines that meet `clip`, the text's top-left corner at (x, y).
  void Paint(HDC dc, int x, int y, const RECT& clip) const;

 private:
  struct LineSpan {
    std::size_t start = 0;
    std::size_t length = 0;
  };

  // The width of the characters [start, end) of a line that begins at
  // line_start, tabs expanded.
  int Width(std::size_t line_start, std::size_t end) const;
  void LayOutParagraph(std::size_t start, std::size_t end, int wrap_width, int max_width);
  void AddLine(std::size_t start, std::size_t end);

  std::wstring text_;
  HFONT font_;
  int tab_width_;
  int line_height_ = 0;
  // Each UTF-16 unit's advance; 0 for tabs and line ends, which the layout
  // places itself.
  std::vector<std::uint16_t> advance_;
  std::vector<LineSpan> lines_;
  SIZE extent_{0, 0};
};

}  // namespace platform::win32
