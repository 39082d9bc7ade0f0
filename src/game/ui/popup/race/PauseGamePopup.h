#pragma once
#include <functional>

#include "ui/popup/KPopup.h"
#include "ui/popup/race/RacePopupAnswer.h"

// The race paused: give up, or close it (its close button or the back key)
// to race on. There is no retry.
class PauseGamePopup : public KPopup {
 public:
  static constexpr double WIDTH = 0.5;    // of the window width
  static constexpr double HEIGHT = 0.33;  // of the window height
  static constexpr const char* GIVE_UP_ID = "pause.giveup";
  static constexpr const char* CLOSE_ID = "pause.close";

  // retryCB is bound to no control.
  PauseGamePopup(std::function<void()> retryCB, std::function<void()> giveUpCB);
  bool answered() const { return _answer.answered(); }

 private:
  RacePopupAnswer _answer{this};
};
