/*
 * Converts between JSON and the three amounts, and does small sums on them. Unusable input becomes
 * zero rather than an error.
 */
#include "model/Resources.h"

#include "model/ModelJson.h"

using json = nlohmann::json;

// Only JSON numbers count: the text "5" gives 0.
static double amount(const json& obj, const char* key) {
  const json* v = ModelJson::find(obj, key);
  return ModelJson::toFlag(v) && v->is_number() ? v->get<double>() : 0.0;
}

Resources Resources::fromJson(const json* value) {
  if (value == nullptr || !value->is_object()) return Resources();
  return Resources(amount(*value, "currencyA"), amount(*value, "currencyB"), amount(*value, "premium"));
}

Resources Resources::read(const json& obj, const char* key) { return fromJson(ModelJson::find(obj, key)); }

json Resources::getAsObject() const {
  return json{{"currencyA", ModelJson::real(currencyA)},
              {"currencyB", ModelJson::real(currencyB)},
              {"premium", ModelJson::real(premium)}};
}

// Nothing is rounded: 5 times 0.5 stays 2.5.
Resources Resources::multiply(double mul) const { return Resources(currencyA * mul, currencyB * mul, premium * mul); }

// Negative amounts are not counted: (10, 0, -2) gives 1.
int Resources::getAboveZeroCount() const {
  return (currencyA > 0 ? 1 : 0) + (currencyB > 0 ? 1 : 0) + (premium > 0 ? 1 : 0);
}
