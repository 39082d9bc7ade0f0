#pragma once
#include <limits>

#include <nlohmann/json.hpp>

// Value ranges per part group, from the game rules' "carmetrics". All eight
// stay not-a-number unless the object has a "body" with a "max".
class CarMetrics {
 public:
  explicit CarMetrics(const nlohmann::json* data = nullptr);

  double bodyMin() const { return bodyMin_; }
  double bodyMax() const { return bodyMax_; }
  double engineMin() const { return engineMin_; }
  double engineMax() const { return engineMax_; }
  double axlesMin() const { return axlesMin_; }
  double axlesMax() const { return axlesMax_; }
  double tiresMin() const { return tiresMin_; }
  double tiresMax() const { return tiresMax_; }

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  double bodyMin_ = NaN, bodyMax_ = NaN, engineMin_ = NaN, engineMax_ = NaN;
  double axlesMin_ = NaN, axlesMax_ = NaN, tiresMin_ = NaN, tiresMax_ = NaN;
};
