/*
 * Holds a player's totals, filled once by the constructor and then read through the getters. The
 * places use 0 when unset and the real-valued totals use not-a-number, so a caller can tell "no
 * value" from zero only for the latter.
 */
#pragma once
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

// The player's statistics; without an object every value is unset.
class PlayerStatistics {
 public:
  explicit PlayerStatistics(const nlohmann::json* data = nullptr);

  int32_t firstPlaces() const { return firstPlaces_; }
  int32_t secondPlaces() const { return secondPlaces_; }
  int32_t thirdPlaces() const { return thirdPlaces_; }
  double distancedriven() const { return distancedriven_; }
  double tracklength() const { return tracklength_; }
  double tracklikes() const { return tracklikes_; }
  double cars() const { return cars_; }
  double totalairtime() const { return totalairtime_; }
  double totalflips() const { return totalflips_; }

 private:
  // Test with std::isnan, not ==, since not-a-number never equals itself.
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  int32_t firstPlaces_ = 0, secondPlaces_ = 0, thirdPlaces_ = 0;
  double distancedriven_ = NaN, tracklength_ = NaN, tracklikes_ = NaN, cars_ = NaN, totalairtime_ = NaN,
         totalflips_ = NaN;
};
