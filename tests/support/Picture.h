#pragma once
// A screenshot read back for its pixels (RGBA, row 0 at the top), with the
// checks the screenshot tests make of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"

namespace testsupport {

using PixelTest = std::function<bool(const std::uint8_t* rgba)>;

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;

  // False (with the reason in error) when the file cannot be read.
  bool read(const std::string& path, std::string* error = nullptr);

  const std::uint8_t* at(int x, int y) const { return &px[index(x, y)]; }
  std::uint32_t rgb(int x, int y) const;  // 0xRRGGBB
  int r(int x, int y) const { return at(x, y)[0]; }
  int g(int x, int y) const { return at(x, y)[1]; }
  int b(int x, int y) const { return at(x, y)[2]; }
  int sum(int x, int y) const;  // r + g + b
  int brightness(int x, int y) const { return sum(x, y) / 3; }
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  }

  // Share of the pixels passing the test in a box given in fractions of
  // the picture (every second pixel each way).
  double share(double x0, double y0, double x1, double y1, const PixelTest& pass) const;
  // The same for a box in pixels, clamped to the picture, every step-th
  // pixel each way.
  double shareInPixels(int x0, int y0, int x1, int y1, const PixelTest& pass, int step = 2) const;
  // The same for a box in stage units (the stage is 960 units wide), every pixel.
  double shareInStage(double x0, double y0, double x1, double y1, const PixelTest& pass) const;
  // Mean r + g + b over a box in stage units.
  double meanSumInStage(double x0, double y0, double x1, double y1) const;
  // Pixels of a box (in pixels, clamped) brighter than r + g + b = threshold.
  int lit(const platform::Rectangle& box, int threshold = 300) const;
  int lit(int x0, int y0, int x1, int y1) const {
    return lit(platform::Rectangle{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                   static_cast<float>(y1 - y0)});
  }
  // Mean r + g + b over a box in pixels.
  double meanSum(const platform::Rectangle& box) const;
  // Share of the pixels in a box (fractions) that differ clearly from the
  // other picture's, which has the same size.
  double differsFrom(const Picture& other, double x0, double y0, double x1, double y1) const;
  // A hash of a box's coarse brightness, to tell whether two pictures show
  // the same there.
  std::size_t hash(const platform::Rectangle& box) const;
  // Coarse colours (32 levels a channel) held by more than 0.1 % of the pixels.
  int distinctColours() const;
};

inline bool green(const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }
inline bool blueish(const std::uint8_t* p) { return p[2] > 120 && p[2] > p[0] + 30; }

}  // namespace testsupport
