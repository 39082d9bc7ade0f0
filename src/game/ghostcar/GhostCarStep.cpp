/*
 * Turns one sample of the car into JSON and back under the same short keys, keeping the wheels in
 * array order.
 */
#include "ghostcar/GhostCarStep.h"

#include <cmath>

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

GhostCarStep::GhostCarStep(const json* data) {
  if (data == nullptr) return;
  const json* b = MJ::find(data, "b");
  body_ = b ? GhostCarStepData(b) : GhostCarStepData();
  double s = MJ::toReal(MJ::find(data, "s"));
  // A time that was never set is written as null and therefore comes back as 0, not as NaN.
  rTimestamp_ = std::isnan(s) ? 0 : s;
  if (const json* t = MJ::readArray(*data, "t"))
    for (const auto& e : *t) tires_.emplace_back(&e);
}

json GhostCarStep::getAsObject() const {
  json tires = json::array();
  for (const auto& t : tires_) tires.push_back(t.getAsObject());
  return json{{"b", body_.getAsObject()}, {"t", std::move(tires)}, {"s", MJ::real(rTimestamp_)}};
}

void GhostCarStep::dispose() {
  body_ = GhostCarStepData();
  tires_.clear();
  next_ = nullptr;
  before_ = nullptr;
}
