/*
 * A car part of type TYPE_AXLES that adds one restitution value to the base part. The value is NaN
 * until it is read or set.
 */
#pragma once
#include <limits>

#include "model/car/CarPartDefinition.h"

class AxlesPartDefinition : public CarPartDefinition {
 public:
  AxlesPartDefinition() : CarPartDefinition(TYPE_AXLES) {}

  using CarPartDefinition::initFromObject;
  // The using line keeps the base overloads of this name visible, which the override would hide.
  void initFromObject(const nlohmann::json* obj) override;
  using CarPartDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  // Restitution of every wheel.
  double tireRestitution() const { return tireRestitution_; }
  void setTireRestitution(double v) { tireRestitution_ = v; }

 private:
  double tireRestitution_ = std::numeric_limits<double>::quiet_NaN();
};
