/*
 * Copies the minimum and maximum of four part groups out of one JSON object at construction, or
 * leaves them all unset.
 */
#include "model/car/CarMetrics.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

CarMetrics::CarMetrics(const nlohmann::json* data) {
  const nlohmann::json* body = MJ::find(data, "body");
  // Only body.max is tested. Past this point every range call overwrites both its fields, even if
  // its group is absent.
  if (body == nullptr || MJ::find(body, "max") == nullptr) return;
  auto range = [&](const char* group, double& mn, double& mx) {
    const nlohmann::json* g = MJ::find(data, group);
    mn = MJ::toReal(MJ::find(g, "min"));
    mx = MJ::toReal(MJ::find(g, "max"));
  };
  range("body", bodyMin_, bodyMax_);
  range("engine", engineMin_, engineMax_);
  range("axles", axlesMin_, axlesMax_);
  range("tires", tiresMin_, tiresMax_);
}
