/*
 * Counts race time up and the time left down to zero, starts one warning near the end and requests
 * the timeout transition. A tutorial race keeps both counts but stops there.
 */
#include "controller/RaceTimeController.h"

#include <algorithm>

#include "controller/view/IRaceClockView.h"
#include "statemachines/race/RaceTransitions.h"

RaceTimeController::RaceTimeController(double maxRacingTime, IRaceClockView* clockView, bool tutorialRace,
                                       SwitchRequest requestSwitch)
    : _timeLeft(maxRacingTime),
      _clockView(clockView),
      _tutorialFlag(tutorialRace),
      _requestSwitch(std::move(requestSwitch)) {
  if (_clockView) {
    _clockView->setTime(_timeLeft);
    _clockView->setVisible(false);
  }
}

void RaceTimeController::update(double timedelta) {
  _raceTime += timedelta;
  _timeLeft = std::max(0.0, _timeLeft - timedelta);
  if (_tutorialFlag) return;
  if (_clockView) _clockView->setTime(_timeLeft);
  // _warningMade is never reset, so a warning ended by toggleClock doesn't start again.
  if (_timeLeft < WARNING_SECONDS && !_warningMade) {
    _warningMade = true;
    _warningRunning = true;
    if (_clockView) _clockView->startWarning(WARNING_DURATION);
  }
  if (_timeLeft <= 0.0) {
    stopWarning();
    // The request is repeated on each update at zero, until updates stop or dispose clears the
    // callback.
    if (_requestSwitch) _requestSwitch(RaceTransitions::ON_TIMEOUT);
  }
}

void RaceTimeController::toggleClock(bool visible) {
  if (_clockView) _clockView->setVisible(visible);
  stopWarning();
}

// _warningRunning lets the view be told once per warning, however many callers ask.
void RaceTimeController::stopWarning() {
  if (!_warningRunning) return;
  _warningRunning = false;
  if (_clockView) _clockView->stopWarning();
}

void RaceTimeController::dispose() {
  stopWarning();
  _clockView = nullptr;
  _requestSwitch = nullptr;
}
