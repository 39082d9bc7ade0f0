/*
 * Lets one callback through per popup and remembers whether the popup holds the back key, with the
 * owner pointer identifying that hold.
 */
#include "ui/popup/race/RacePopupAnswer.h"

#include "context/ApplicationContext.h"
#include "core/platform/AndroidBackButtonHandler.h"

namespace {
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
}  // namespace

bool RacePopupAnswer::answer(const std::function<void()>& cb) {
  if (_answered) return false;
  // Set before cb runs, so a cb that leads back here gets false and cannot run twice.
  _answered = true;
  if (cb) cb();
  return true;
}

void RacePopupAnswer::holdBackKey(std::function<void()> cb) {
  if (AndroidBackButtonHandler* keys = backKey()) {
    keys->setCustomBackbuttonCB(std::move(cb), _owner);
    _holding = true;
  }
}

void RacePopupAnswer::releaseBackKey() {
  // True only after a handler accepted the hold, so repeated releases do nothing.
  if (!_holding) return;
  _holding = false;
  if (AndroidBackButtonHandler* keys = backKey()) keys->clearCustomBackbuttonCB(_owner);
}
