#pragma once
// Points, sizes and rectangles in pixels, with y growing downwards.

#include <algorithm>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  constexpr int Right() const { return left + width; }   // one past the last column
  constexpr int Bottom() const { return top + height; }  // one past the last row
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Size Extent() const { return {width, height}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(const Rect& other) const {
    return other.left >= left && other.top >= top && other.Right() <= Right() && other.Bottom() <= Bottom();
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr Rect United(const Rect& other) const {
    if (other.Empty()) return *this;
    if (Empty()) return other;
    const int l = std::min(left, other.left), t = std::min(top, other.top);
    return {l, t, std::max(Right(), other.Right()) - l, std::max(Bottom(), other.Bottom()) - t};
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
