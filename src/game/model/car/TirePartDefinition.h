/*
 * Holds what a car's JSON says about one wheel: where it sits, how its surface behaves, how large
 * it is and whether it drives or brakes. The values are filled by initFromObject or by the
 * setters, and getAsObject writes them out again after any change.
 */
#pragma once
#include <limits>
#include <optional>
#include <string>

#include "core/utils/Vec2.h"
#include "model/car/CarPartDefinition.h"

// One wheel of a car, in the order of the car's "tires" array.
class TirePartDefinition : public CarPartDefinition {
 public:
  // The fixed type tag marks the part as a tire for code that holds it as a CarPartDefinition.
  TirePartDefinition() : CarPartDefinition(TYPE_TIRE) {}

  using CarPartDefinition::initFromObject;
  void initFromObject(const nlohmann::json* obj) override;
  using CarPartDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  const Vec2& bodyPosition() const { return bodyPosition_; }  // metres from the body origin
  void setBodyPosition(const Vec2& v) { bodyPosition_ = v; }
  double friction() const { return friction_; }
  void setFriction(double v) { friction_ = v; }
  double restitution() const { return restitution_; }
  void setRestitution(double v) { restitution_ = v; }
  double density() const { return density_; }
  void setDensity(double v) { density_ = v; }
  double physicsRadius() const { return physicsRadius_; }  // metres ("b2radius")
  // Stored as given, with no range check, like the other numeric setters here.
  void setPhysicsRadius(double v) { physicsRadius_ = v; }
  bool accelerates() const { return accelerates_; }  // JSON "accellerates"
  void setAccelerates(bool v) { accelerates_ = v; }
  bool brakes() const { return brakes_; }
  void setBrakes(bool v) { brakes_ = v; }
  const std::optional<std::string>& tireId() const { return tireId_; }
  void setTireId(std::optional<std::string> v) { tireId_ = std::move(v); }

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  Vec2 bodyPosition_;
  // Not-a-number marks a real as unset; it compares unequal even to itself, so test it with
  // std::isnan.
  double friction_ = NaN, restitution_ = NaN, density_ = NaN, physicsRadius_ = NaN;
  bool accelerates_ = false, brakes_ = false;
  std::optional<std::string> tireId_;
};
