#pragma once
#include <nlohmann/json.hpp>

// The three in-game amounts of a price, a reward or a holding.
struct Resources {
  double currencyA = 0;  // money earned in races
  double currencyB = 0;  // money a track's bank produces
  double premium = 0;    // premium currency, shown as energy

  Resources() = default;
  Resources(double a, double b, double p) : currencyA(a), currencyB(b), premium(p) {}

  // From a JSON value: a missing value or a plain number gives zeros; otherwise
  // each amount is taken when it counts as true, else 0.
  static Resources fromJson(const nlohmann::json* value);
  static Resources fromJson(const nlohmann::json& value) { return fromJson(&value); }
  // The block under key of obj (zeros when missing).
  static Resources read(const nlohmann::json& obj, const char* key);

  // {"currencyA", "currencyB", "premium"}.
  nlohmann::json getAsObject() const;
  // A new value with each amount multiplied; this one is unchanged.
  Resources multiply(double mul) const;
  // How many of the three amounts are above 0.
  int getAboveZeroCount() const;

  bool operator==(const Resources&) const = default;
};
