/*
 * Measures regions of a loaded RGBA picture by walking a box of pixels and counting, averaging or
 * hashing what it finds. read() has to succeed first, since it fills the size and bytes that all
 * the measurements index. The fraction and stage-unit forms of share and meanSum only convert
 * their corners and hand on to the pixel forms, which clip the box; differsFrom walks its
 * fractions unclipped.
 */
#include "support/Picture.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display/ImageFile.h"

namespace testsupport {

bool Picture::read(const std::string& path, std::string* error) {
  std::string why;
  const bool ok = platform::readImageFile(path, w, h, px, why);
  // Overwritten on success too, so the return value decides, not the text.
  if (error) *error = why;
  return ok;
}

std::uint32_t Picture::rgb(int x, int y) const {
  const std::uint8_t* p = at(x, y);
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

int Picture::sum(int x, int y) const {
  const std::uint8_t* p = at(x, y);
  return p[0] + p[1] + p[2];
}

double Picture::shareInPixels(int x0, int y0, int x1, int y1, const PixelTest& pass, int step) const {
  // A box wholly outside the picture ends up with its start at or past its end, so the loops do
  // not run and the share is 0.
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(w, x1);
  y1 = std::min(h, y1);
  int n = 0, hit = 0;
  // step has to be positive or the loops never advance; step 2 samples 25 pixels of a 10 x 10 box.
  for (int y = y0; y < y1; y += step)
    for (int x = x0; x < x1; x += step) {
      ++n;
      hit += pass(at(x, y)) ? 1 : 0;
    }
  return n ? static_cast<double>(hit) / n : 0;
}

double Picture::share(double x0, double y0, double x1, double y1, const PixelTest& pass) const {
  return shareInPixels(static_cast<int>(x0 * w), static_cast<int>(y0 * h), static_cast<int>(x1 * w),
                       static_cast<int>(y1 * h), pass);
}

double Picture::shareInStage(double x0, double y0, double x1, double y1, const PixelTest& pass) const {
  // The width sets the scale for both axes: at 1920 pixels s is 2, so stage point (100, 50) is
  // pixel (200, 100).
  const double s = w / 960.0;  // pixels per stage unit
  return shareInPixels(static_cast<int>(x0 * s), static_cast<int>(y0 * s), static_cast<int>(x1 * s),
                       static_cast<int>(y1 * s), pass, 1);
}

double Picture::meanSumInStage(double x0, double y0, double x1, double y1) const {
  const double s = w / 960.0;
  return meanSum({static_cast<float>(x0 * s), static_cast<float>(y0 * s), static_cast<float>((x1 - x0) * s),
                  static_cast<float>((y1 - y0) * s)});
}

int Picture::lit(const platform::Rectangle& box, int threshold) const {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(h, static_cast<int>(box.y + box.height)); ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(w, static_cast<int>(box.x + box.width)); ++x)
      n += sum(x, y) > threshold;
  return n;
}

double Picture::meanSum(const platform::Rectangle& box) const {
  double total = 0;
  int n = 0;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(h, static_cast<int>(box.y + box.height)); ++y)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(w, static_cast<int>(box.x + box.width)); ++x, ++n)
      total += sum(x, y);
  return n ? total / n : 0;
}

double Picture::differsFrom(const Picture& o, double x0, double y0, double x1, double y1) const {
  int n = 0, hit = 0;
  // The fractions have to stay within 0 to 1, as nothing keeps the index inside px.
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); y += 2)
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); x += 2) {
      const std::size_t i = index(x, y);
      ++n;
      // The three channel differences are added: 20 in each makes 60 and does not count, 21 in
      // each does.
      hit += std::abs(px[i] - o.px[i]) + std::abs(px[i + 1] - o.px[i + 1]) + std::abs(px[i + 2] - o.px[i + 2]) > 60;
    }
  return n ? static_cast<double>(hit) / n : 0;
}

std::size_t Picture::hash(const platform::Rectangle& box) const {
  // Dividing each sum by 8 hides small changes: sums 296 to 303 all give 37, while 304 gives 38.
  // Sample order matters, and an empty box answers this start value.
  std::size_t v = 1469598103934665603ull;
  for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(h, static_cast<int>(box.y + box.height)); y += 2)
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(w, static_cast<int>(box.x + box.width)); x += 2)
      v = (v ^ static_cast<std::size_t>(sum(x, y) / 8)) * 1099511628211ull;
  return v;
}

int Picture::distinctColours() const {
  std::vector<int> counts(32 * 32 * 32, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = at(x, y);
      // Eight neighbouring values share a level: (200, 100, 50) becomes levels 25, 12 and 6, slot
      // 25990.
      ++counts[(p[0] / 8) * 1024 + (p[1] / 8) * 32 + p[2] / 8];
    }
  // 960 x 540 gives 518, so a colour needs 519 pixels; below 1000 pixels in all, one is enough.
  const int least = w * h / 1000;
  return static_cast<int>(std::count_if(counts.begin(), counts.end(), [&](int c) { return c > least; }));
}

}  // namespace testsupport
