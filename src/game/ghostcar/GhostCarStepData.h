#pragma once
#include <nlohmann/json.hpp>

// One sampled rigid body (the chassis or one wheel) of a ghost recording.
class GhostCarStepData {
 public:
  // Without an object all four values are 0; a key missing from an object
  // (or null) gives not-a-number.
  explicit GhostCarStepData(const nlohmann::json* data = nullptr);
  GhostCarStepData(double x, double y, double r, double rv) : x_(x), y_(y), r_(r), rv_(rv) {}

  // {"x", "y", "r", "rv"}; not-a-number is written as null.
  nlohmann::json getAsObject() const;

  double x() const { return x_; }  // pixels (metres × 30), right
  void setX(double v) { x_ = v; }
  double y() const { return y_; }  // pixels, down
  void setY(double v) { y_ = v; }
  double r() const { return r_; }  // radians, not folded into a range
  void setR(double v) { r_ = v; }
  double rv() const { return rv_; }  // radians per second
  void setRv(double v) { rv_ = v; }

 private:
  double x_ = 0, y_ = 0, r_ = 0, rv_ = 0;
};
