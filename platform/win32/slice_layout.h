#pragma once
// The visible slice of an entry field laid out by the system's script
// engine (Uniscribe), for text that needs more than one glyph per character
// set down from left to right: right-to-left runs, combining marks,
// clusters of several characters. The engine orders the runs in the
// window's reading order (left to right, as the system's own field does in
// a left-to-right window), shapes them, and says where each position's
// caret stands and which position a point falls on.

#include <windows.h>

#include <usp10.h>

#include <cstddef>

namespace platform::win32 {

class SliceLayout {
 public:
  // Lays out `count` units at `text` in the font selected into `dc`; not
  // Ready() where the engine cannot.
  SliceLayout(HDC dc, const wchar_t* text, std::size_t count);
  ~SliceLayout();
  SliceLayout(const SliceLayout&) = delete;
  SliceLayout& operator=(const SliceLayout&) = delete;

  // Whether `count` units at `text` need the engine: plain text is drawn
  // and measured glyph after glyph, as fast as before.
  static bool Needed(const wchar_t* text, std::size_t count);

  bool Ready() const { return analysis_ != nullptr; }
  int Width() const;
  // The caret's x for position `index` (0..count) from the slice's left.
  int CaretX(std::size_t index) const;
  // The position whose caret is nearest to `x` from the slice's left.
  std::size_t IndexAt(int x) const;
  // Draws the slice with its left at `x`, clipped to `clip`, the units
  // [selection_start, selection_end) in the highlight's colours.
  void Draw(int x, int y, const RECT& clip, std::size_t selection_start, std::size_t selection_end) const;

 private:
  SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace platform::win32
