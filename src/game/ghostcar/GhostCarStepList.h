#pragma once
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "ghostcar/GhostCarStep.h"
#include "model/car/CarDefinition.h"

// One ghost recording: its steps from the head along next, and the recorded
// car. JSON form {"steps": [...], "cbm": car}, or {} without a head.
//
// The list owns its steps. The car is held as its definition; the race wraps
// it in its car model where it needs one.
class GhostCarStepList {
 public:
  // From an object: the chain from "steps" and the car from "cbm" (none when
  // "cbm" is missing). Without one: empty, no car.
  explicit GhostCarStepList(const nlohmann::json* data = nullptr);
  ~GhostCarStepList();
  GhostCarStepList(const GhostCarStepList&) = delete;
  GhostCarStepList& operator=(const GhostCarStepList&) = delete;

  nlohmann::json getAsObject() const;
  // Links the step after the last one and returns it.
  GhostCarStep* append(std::unique_ptr<GhostCarStep> step);
  // Disposes every step; the car definition is kept.
  void dispose();

  GhostCarStep* head() const { return steps_.empty() ? nullptr : steps_.front().get(); }
  GhostCarStep* last() const { return steps_.empty() ? nullptr : steps_.back().get(); }
  size_t stepCount() const { return steps_.size(); }
  const std::shared_ptr<CarDefinition>& carDefinition() const { return car_; }
  void setCarDefinition(std::shared_ptr<CarDefinition> car) { car_ = std::move(car); }

 private:
  std::vector<std::unique_ptr<GhostCarStep>> steps_;
  std::shared_ptr<CarDefinition> car_;
};
