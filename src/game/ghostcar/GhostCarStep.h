#pragma once
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "ghostcar/GhostCarStepData.h"

// One sample of the whole car: chassis, one sample per wheel in the car's tire
// order, and the race time. Steps are linked both ways inside their list.
class GhostCarStep {
 public:
  // From an object: "b" (zeros when missing), "t" (empty when missing) and "s"
  // (0 when missing, null or not a number). Without one: no timestamp (NaN).
  explicit GhostCarStep(const nlohmann::json* data = nullptr);

  // {"b", "t", "s"}; a missing timestamp is written as null.
  nlohmann::json getAsObject() const;
  void dispose();

  const GhostCarStepData& body() const { return body_; }
  void setBody(const GhostCarStepData& v) { body_ = v; }
  const std::vector<GhostCarStepData>& tires() const { return tires_; }
  std::vector<GhostCarStepData>& tires() { return tires_; }
  void setTires(std::vector<GhostCarStepData> v) { tires_ = std::move(v); }
  double rTimestamp() const { return rTimestamp_; }  // seconds of race time
  void setRTimestamp(double v) { rTimestamp_ = v; }
  GhostCarStep* next() const { return next_; }
  void setNext(GhostCarStep* v) { next_ = v; }
  GhostCarStep* before() const { return before_; }
  void setBefore(GhostCarStep* v) { before_ = v; }

 private:
  GhostCarStepData body_;
  std::vector<GhostCarStepData> tires_;
  double rTimestamp_ = std::numeric_limits<double>::quiet_NaN();
  GhostCarStep* next_ = nullptr;
  GhostCarStep* before_ = nullptr;
};
