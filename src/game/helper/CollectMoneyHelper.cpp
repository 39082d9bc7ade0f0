/*
 * Keeps the race's gold count and plays one pickup sound per change of it.
 */
#include "helper/CollectMoneyHelper.h"

#include <algorithm>

#include "platform/time/Clock.h"

CollectMoneyHelper& CollectMoneyHelper::Instance() {
  static CollectMoneyHelper instance;
  return instance;
}

void CollectMoneyHelper::addResources(double currencyA) {
  setGold(static_cast<int>(static_cast<double>(_gold) + currencyA));
}

void CollectMoneyHelper::setGold(int value) {
  _gold = value;
  const double now = platform::Clock::counterMs();
  // A pickup 400 ms after STAR3 plays STAR4, one after 500 ms plays STAR1, and the clamp holds a
  // long run at STAR9.
  _nextSound = now - _lastCollectedTS < LADDER_WINDOW_MS ? std::clamp(_nextSound + 1, 1, 9) : 1;
  _lastCollectedTS = now;
  if (_playSound) _playSound("STAR" + std::to_string(_nextSound));
}
