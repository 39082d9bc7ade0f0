#pragma once
#include "core/IUpdateable.h"
#include <functional>
#include <string>

class IRaceClockView;

// Measures one race and enforces its time limit. Stepped only while the
// race's Race state runs, so the start lights, pauses, revives and the finish
// add nothing to the race time or take anything off the time left.
class RaceTimeController : public IUpdateable {
 public:
  using SwitchRequest = std::function<void(const std::string&)>;

  static constexpr double WARNING_SECONDS = 5.0;  // time left that starts the warning
  static constexpr double WARNING_DURATION = 5.0;

  // maxRacingTime: the track's limit in seconds; tutorialRace: "startrace3"
  // not yet finished (the clock then never shows, warns or times out);
  // requestSwitch asks the race machine for a transition.
  RaceTimeController(double maxRacingTime, IRaceClockView* clockView, bool tutorialRace, SwitchRequest requestSwitch);

  void update(double timedelta) override;
  void toggleClock(bool visible);
  void dispose();

  double raceTime() const { return _raceTime; }
  double timeLeft() const { return _timeLeft; }
  bool warningStarted() const { return _warningMade; }
  // Whether the limit counts in this race (the race can end by time).
  bool countsDown() const { return !_tutorialFlag; }

 private:
  void stopWarning();

  double _raceTime = 0.0;
  double _timeLeft = 0.0;
  IRaceClockView* _clockView;
  bool _tutorialFlag;
  SwitchRequest _requestSwitch;
  bool _warningMade = false;
  bool _warningRunning = false;
};
