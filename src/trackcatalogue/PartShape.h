#pragma once
#include <vector>

namespace trackcatalogue {

// One vertex of a part's outline: metres, y growing downwards.
struct Vertex {
  double x = 0;
  double y = 0;

  bool operator==(const Vertex&) const = default;
};

// A part's vertex list, laid by three primitives (straight lines, arcs and
// spikes). Every count is a multiple of SEG; the first primitive lays the
// origin (0, 0) itself and count - 1 further vertices, every later one count,
// so a part's vertex count is always a multiple of SEG.
class PartShape {
 public:
  static constexpr int SEG = 6;  // vertex steps per detail segment

  // count steps of one unit along direction (dx, dy).
  PartShape& line(double dx, double dy, int count);
  // count steps whose heading turns through piRange radians from piOffset
  // (0 ahead, pi/2 up); amplitudeMod scales the vertical part of each step,
  // xAbs keeps every step going forwards.
  PartShape& arc(int count, double piRange, double piOffset, double amplitudeMod = 1, bool xAbs = true);
  // count unit steps, the first half rising along (1, -0.5 * amplitudeMod),
  // the rest falling along (1, 0.5 * amplitudeMod).
  PartShape& spike(int count, double amplitudeMod = 1);

  const std::vector<Vertex>& verts() const { return _verts; }

 private:
  // Throws std::invalid_argument "Count must be dividable by 6" for a count
  // off the step; answers the count the primitive goes on with.
  int checkCount(int count);
  void step(double dx, double dy);

  std::vector<Vertex> _verts;
};

}  // namespace trackcatalogue
