#pragma once
#include <functional>

#include "ui/popup/KPopup.h"
#include "ui/popup/race/RacePopupAnswer.h"

// The race time is up: giving up is the only way on, and the back key
// gives up too.
class RaceTimeoutPopup : public KPopup {
 public:
  static constexpr double WIDTH = 0.66;   // of the window width
  static constexpr double HEIGHT = 0.66;  // of the window height
  static constexpr const char* GIVE_UP_ID = "timeout.giveup";

  explicit RaceTimeoutPopup(std::function<void()> giveUpCB);
  void dispose() override;
  bool answered() const { return _answer.answered(); }

 private:
  void giveUp();
  std::function<void()> _giveUp;
  RacePopupAnswer _answer{this};
};
