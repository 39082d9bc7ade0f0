#pragma once
// A screenshot the scripted game saved, read back for its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/ImageFile.h"

namespace scripttest {

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  bool read(const std::string& path) {
    std::string error;
    return platform::readImageFile(path, w, h, px, error);
  }
  // Share of the pixels passing the test in a box given in fractions of the picture.
  double share(double x0, double y0, double x1, double y1, const std::function<bool(const std::uint8_t*)>& pass) const {
    int n = 0, hit = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); y += 2)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); x += 2) {
        ++n;
        hit += pass(&px[index(x, y)]);
      }
    return n ? static_cast<double>(hit) / n : 0;
  }
  // Share of the pixels in the box that differ clearly from the other picture's.
  double differsFrom(const Picture& o, double x0, double y0, double x1, double y1) const {
    int n = 0, hit = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); y += 2)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); x += 2) {
        const std::size_t i = index(x, y);
        ++n;
        hit += std::abs(px[i] - o.px[i]) + std::abs(px[i + 1] - o.px[i + 1]) + std::abs(px[i + 2] - o.px[i + 2]) > 60;
      }
    return n ? static_cast<double>(hit) / n : 0;
  }
  std::size_t index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  }
};

inline bool green(const std::uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }
inline bool blueish(const std::uint8_t* p) { return p[2] > 120 && p[2] > p[0] + 30; }

}  // namespace scripttest
