#pragma once
#include <functional>
#include <string>

// The money (first currency) collected in the current race, with the rising
// pickup sound: quick pickups climb "STAR1" .. "STAR9", a pause of 500 ms or
// more starts again at "STAR1". Process-wide; reset at every race set-up.
class CollectMoneyHelper {
 public:
  static CollectMoneyHelper& Instance();

  static constexpr double LADDER_WINDOW_MS = 500.0;

  void reset() { _gold = 0; }
  int gold() const { return _gold; }
  void setGold(int value);
  // Adds currencyA, cutting the fraction of the sum.
  void addResources(double currencyA);

  // Where the pickup sounds go (the sound context in the running game).
  void setSoundPlayer(std::function<void(const std::string&)> player) { _playSound = std::move(player); }
  int nextSound() const { return _nextSound; }

 private:
  CollectMoneyHelper() = default;
  int _gold = 0;
  int _nextSound = 1;
  double _lastCollectedTS = 0.0;
  std::function<void(const std::string&)> _playSound;
};
