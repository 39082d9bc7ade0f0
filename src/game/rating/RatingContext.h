#pragma once
#include <memory>

class GameRules;

// Configures the device's app-rating prompt once, from the game rules and
// the texts of the active language, and tells it after each race that a
// significant event took place. The development client has no prompt.
class RatingContext {
 public:
  static void init(const GameRules* rules);  // first call only
  static RatingContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  void promote();

 private:
  RatingContext() = default;
  static inline std::unique_ptr<RatingContext> _instance;
};
