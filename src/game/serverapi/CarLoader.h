#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Loads the player's cars one request after another, working the list from
// its end, into the loaded cars of the game catalogue, then calls back once.
// A new batch replaces a running one: the old callback is never called and
// a reply of the old batch still in flight is stored but moves nothing on.
class CarLoader {
 public:
  void loadCars(const std::vector<std::string>& ids, std::function<void()> finishedCB);
  bool busy() const { return static_cast<bool>(_finished); }

 private:
  void next();
  std::vector<std::string> _remaining;
  std::function<void()> _finished;
  uint64_t _batch = 0;
};
