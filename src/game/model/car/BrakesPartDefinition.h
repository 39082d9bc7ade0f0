/*
 * Adds a single number, the brake factor, to the data each car part has.
 */
#pragma once
#include <limits>

#include "model/car/CarPartDefinition.h"

class BrakesPartDefinition : public CarPartDefinition {
 public:
  BrakesPartDefinition() : CarPartDefinition(TYPE_BRAKES) {}

  using CarPartDefinition::initFromObject;
  void initFromObject(const nlohmann::json* obj) override;
  using CarPartDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  // Factor applied to the engine power every frame while braking.
  double brakePower() const { return brakePower_; }
  void setBrakePower(double v) { brakePower_ = v; }

 private:
  // Not-a-number keeps "not given" apart from 0, which as a factor would cut the engine power to
  // nothing.
  double brakePower_ = std::numeric_limits<double>::quiet_NaN();
};
