#pragma once
#include <memory>
#include <string>

#include "controller/view/IRaceHud.h"
#include "ui/KButton.h"
#include "ui/racehud/RaceClockView.h"

// The race HUD of the running game: RaceUI, the gravity notice, the race
// clock at the top centre and the pause button at the top left, which (like
// the back key while the pause is offered, with or without the button) asks
// the race for its pause.
class GameRaceHud : public IRaceHud {
 public:
  static constexpr const char* PAUSE_BUTTON_ID = "racepausebutton";

  GameRaceHud();
  ~GameRaceHud() override;
  void create(const std::map<std::string, int>& items) override;
  void toggleVisible(bool visible) override;
  void offerPause(const std::string& transition, bool showButton = true) override;
  void close() override;

  RaceClockView* clock() const { return _clock.get(); }
  const KButtonPtr& pauseButton() const { return _pause; }
  const std::string& pauseTransition() const { return _pauseTransition; }

 private:
  void pause();
  std::shared_ptr<RaceClockView> _clock;
  KButtonPtr _pause;
  std::string _pauseTransition;
};
