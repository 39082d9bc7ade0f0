/*
 * Supplies the rectangle arithmetic behind bounds, clipping and hit tests, all by value.
 */
#pragma once
#include <algorithm>

#include "platform/display/Point.h"

namespace platform {

// An axis-aligned rectangle; x/y is the top-left corner (y grows downwards).
struct Rectangle {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float left() const { return x; }
  float top() const { return y; }
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // The right and bottom edges lie outside, so a point on the border of two adjoining rectangles
  // belongs to just one.
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool contains(Point p) const { return contains(p.x, p.y); }
  bool operator==(const Rectangle&) const = default;

  // The smallest rectangle holding both; an empty rectangle adds nothing.
  Rectangle united(const Rectangle& o) const {
    // Only a rectangle with neither width nor height is skipped. One 10 wide and 0 high still
    // extends the result, although isEmpty() is true for it.
    if (width <= 0 && height <= 0) return o;
    if (o.width <= 0 && o.height <= 0) return *this;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    float r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  Rectangle intersection(const Rectangle& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that merely touch do not overlap, and the empty result sits at 0, 0.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
};

}  // namespace platform
