#pragma once
// How a message box lays its text out, the same on every port; the port
// measures runs of text and draws the pieces this gives.
//
// The text comes as the lines a box shows (platform/message_display.h),
// each a paragraph of its own. A paragraph wraps within a width:
//  - after a blank (the blanks at the end of a line hang past it and take
//    no room), and between two characters of a script written without
//    blanks (kanji, kana, hangul, the full-width forms) or between such a
//    character and a Latin one;
//  - never before a closing mark, a small kana, the prolonged sound mark or
//    an iteration mark, nor after an opening mark (the Japanese line-break
//    rules), never inside a character or before a combining mark;
//  - a run with no place to break, wider than the width, widens the text up
//    to a limit and breaks anywhere beyond it (between characters still);
//    one longer than any word (200 characters: a pasted number) breaks
//    anywhere at the width instead.
// Tabs stop at every tab width; the marks that steer the direction of the
// text take no room.
//
// Only the paragraphs that show are measured: LayOut measures from the top
// as far as the box can show, and estimates the height of the rest from
// what it measured; a paragraph is measured when it is first asked for,
// which corrects the estimate. A pasted text of megabytes then costs its
// first screenful, however it is scrolled.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/message_display.h"

namespace platform {

// What a port measures with its font.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The height of a line of text.
  virtual int LineHeight() const = 0;  // port
  // Each UTF-16 unit's advance in `run`, a piece of a line with no tab or
  // line end in it, as the font draws the run whole: units drawn together
  // with the one before (the second of a pair, a mark on its letter) may
  // advance 0. `advances` comes sized to the run.
  virtual void Advances(std::u16string_view run, std::vector<int>& advances) const = 0;  // port
};

// Whether a line of a message may break between text[at - 1] and text[at]
// (0 < at < size), with no regard to room.
bool MessageBreakBefore(std::u16string_view text, std::size_t at);

class MessageTextLayout {
 public:
  // A piece of a line between tabs, drawn with its left edge at `left`;
  // its text lives as long as the layout.
  struct Piece {
    std::u16string_view text;
    int left = 0;
  };
  struct Line {
    int top = 0;
    std::vector<Piece> pieces;  // none for an empty line
  };

  MessageTextLayout(std::vector<ShownLine> lines, const TextMeasure& measure, int tab_width);

  // Lays the text out within `wrap_width`; a run wider than that widens it,
  // up to `max_width`. Measures no further down than `max_height` reaches.
  void LayOut(int wrap_width, int max_width, int max_height);

  // The text's width (its widest line; for a text not measured to its end,
  // at least the width the rest wraps within) and height (all its lines,
  // those below what was measured estimated).
  Size Extent() const { return extent_; }
  int LineHeight() const { return line_height_; }

  // The lines that meet the band [top, bottom) of the text, measuring the
  // paragraphs they lie in first where need be; Extent() then holds the
  // corrected height.
  std::vector<Line> LinesMeeting(int top, int bottom);

  // The paragraphs, as given (UTF-8).
  std::size_t ParagraphCount() const { return paragraphs_.size(); }
  const std::string& Paragraph(std::size_t index) const { return paragraphs_[index].utf8; }
  // How many UTF-16 units were measured so far.
  std::size_t MeasuredUnits() const { return measured_units_; }

 private:
  struct Block {
    std::string utf8;
    std::u16string text;  // once measured
    std::size_t units = 0;
    int top = 0;
    int height = 0;
    bool measured = false;
    std::vector<Line> lines;  // tops relative to the paragraph's
  };

  void Measure(Block& paragraph, int wrap_width, int max_width);
  void Estimate(Block& paragraph) const;

  const TextMeasure& measure_;
  int tab_width_ = 1;
  int line_height_ = 0;
  std::vector<Block> paragraphs_;
  // The widths the paragraphs below what LayOut measured wrap within.
  int below_width_ = 1;
  std::size_t first_below_ = 0;
  int wrap_width_ = 1;
  int max_width_ = 1;
  Size extent_;
  int widest_ = 0;
  std::size_t measured_units_ = 0;
  std::int64_t measured_width_ = 0;  // of the measured units, for the estimates
};

}  // namespace platform
