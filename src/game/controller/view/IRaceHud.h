#pragma once
#include <map>
#include <string>

// The race HUD as the race states drive it: the booster bar, running item
// timers and collected money, the gravity notice and the pause button.
class IRaceHud {
 public:
  virtual ~IRaceHud() = default;
  // items: item id -> count taken into the race (may be empty).
  virtual void create(const std::map<std::string, int>& items) = 0;
  virtual void toggleVisible(bool visible) = 0;
  // Gives the back key (and, with showButton, the pause button) the pause
  // asking for that transition; an empty transition hides the button and
  // gives the back key back.
  virtual void offerPause(const std::string& transition, bool showButton = true) = 0;
  virtual void close() = 0;
};
