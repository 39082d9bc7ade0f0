#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One jet flame of a car body: a frame clip "gfx" + n for n = aniStart..aniEnd,
// placed at (x, y) in half body-picture sizes and sized by scale.
class JetDefinition {
 public:
  // With no object every field stays unset (reals not-a-number, text none, integers 0).
  explicit JetDefinition(const nlohmann::json* data = nullptr);

  double x() const { return x_; }
  double y() const { return y_; }
  double scale() const { return scale_; }
  const std::optional<std::string>& jetGFX() const { return gfx_; }
  int32_t aniStart() const { return aniStart_; }
  int32_t aniEnd() const { return aniEnd_; }

  // Writes all six keys (unset reals as null) and returns obj.
  nlohmann::json& getAsObject(nlohmann::json& obj) const;

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  double x_ = NaN, y_ = NaN, scale_ = NaN;
  std::optional<std::string> gfx_;
  int32_t aniStart_ = 0, aniEnd_ = 0;
};
