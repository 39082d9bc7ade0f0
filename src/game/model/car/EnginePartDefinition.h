/*
 * Adds the engine's power limits, rates and head-start window to the common part data. The numbers
 * are plain storage: setters check no range and do not adjust related fields. The power at maximum
 * level and the head-start window have no setter and come from initFromObject.
 */
#pragma once
#include <cstdint>
#include <limits>

#include "model/car/CarPartDefinition.h"

class EnginePartDefinition : public CarPartDefinition {
 public:
  EnginePartDefinition() : CarPartDefinition(TYPE_ENGINE) {}

  using CarPartDefinition::initFromObject;
  void initFromObject(const nlohmann::json* obj) override;
  using CarPartDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  double maxPower() const { return maxPower_; }  // limit of the engine power
  // Does not touch maxPowerOnMaxLevel_: raising 80 to 100 leaves a full scale of 80 in place.
  void setMaxPower(double v) { maxPower_ = v; }
  double maxPowerOnMaxLevel() const { return maxPowerOnMaxLevel_; }  // full scale of the rev display
  double accPerSecond() const { return accPerSecond_; }              // power gained per second of throttle
  void setAccPerSecond(double v) { accPerSecond_ = v; }
  double engineBrake() const { return engineBrake_; }  // factor per frame without throttle
  void setEngineBrake(double v) { engineBrake_ = v; }
  int32_t engineSound() const { return engineSound_; }
  void setEngineSound(int32_t v) { engineSound_ = v; }
  double minHeadstart() const { return minHeadstart_; }  // head-start power window
  double maxHeadstart() const { return maxHeadstart_; }

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  // Not-a-number means not given, so a comparison against an unset limit is false whichever way it
  // is written.
  double maxPower_ = NaN, maxPowerOnMaxLevel_ = NaN, accPerSecond_ = NaN, engineBrake_ = NaN;
  int32_t engineSound_ = 0;
  double minHeadstart_ = NaN, maxHeadstart_ = NaN;
};
