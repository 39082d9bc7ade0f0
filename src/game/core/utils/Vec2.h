#pragma once

// A point or offset of two 64-bit reals. Track geometry uses metres (world
// units, y down); ghost samples and screen positions use pixels.
struct Vec2 {
  double x = 0;
  double y = 0;

  bool operator==(const Vec2&) const = default;
};
