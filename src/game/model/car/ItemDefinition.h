/*
 * Pairs the name of what an item affects with a number, and moves both between JSON and memory
 * without applying them to anything.
 */
#pragma once
#include <limits>
#include <optional>
#include <string>

#include "model/car/LocalizedDefinition.h"

// An item a car carries ("affects", "percentage"); carried and written back.
class ItemDefinition : public LocalizedDefinition {
 public:
  using LocalizedDefinition::initFromObject;
  void initFromObject(const nlohmann::json* obj) override;
  using LocalizedDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  const std::optional<std::string>& affects() const { return affects_; }
  void setAffects(std::optional<std::string> v) { affects_ = std::move(v); }
  double percentage() const { return percentage_; }
  void setPercentage(double v) { percentage_ = v; }

 private:
  std::optional<std::string> affects_;
  // Starts as not-a-number, so an item without a percentage differs from one with 0; test it with
  // std::isnan.
  double percentage_ = std::numeric_limits<double>::quiet_NaN();
};
