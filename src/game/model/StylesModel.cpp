/*
 * Turns the "styles" JSON into counters and lists, and back under the same keys. Counts that read
 * as NaN become 0, while air times are stored just as toReal gives them, one for each array
 * element.
 */
#include "model/StylesModel.h"

#include <cmath>

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

StylesModel::StylesModel(const json& d) {
  // Keeps NaN out of the flip counters: whatever is added to a NaN stays NaN.
  auto count = [&](const char* key) {
    double v = MJ::readReal(d, key);
    return std::isnan(v) ? 0.0 : v;
  };
  frontflips_ = count("frontflips");
  backflips_ = count("backflips");
  if (const json* a = MJ::readArray(d, "airtime"))
    for (const auto& e : *a) airtimes_.push_back(MJ::toReal(&e));
  if (const json* a = MJ::readArray(d, "landings"))
    for (const auto& e : *a) landings_.push_back(MJ::toInt(&e));
  resourceBuildings_ = MJ::readInt(d, "resourcebuildings");
  if (const json* c = MJ::find(d, "collected"); c != nullptr && c->is_object()) {
    for (auto it = c->begin(); it != c->end(); ++it) {
      // addCollected adds 1 to the stored value, so a NaN left here would swallow every later
      // pickup of that item.
      double v = MJ::toReal(&it.value());
      collected_[it.key()] = std::isnan(v) ? 0 : v;
    }
  }
}

json StylesModel::getAsObject() const {
  json airtime = json::array();
  for (double a : airtimes_) airtime.push_back(MJ::real(a));
  json collected = json::object();
  for (const auto& [id, n] : collected_) collected[id] = MJ::real(n);
  // Landings and resource buildings are integers and go in directly; the doubles pass through
  // MJ::real.
  return json{{"frontflips", MJ::real(frontflips_)},     {"backflips", MJ::real(backflips_)},
              {"airtime", std::move(airtime)},           {"landings", landings_},
              {"resourcebuildings", resourceBuildings_}, {"collected", std::move(collected)}};
}
