/*
 * Leans the body picture in two stages: setBodyRotation only chooses a target angle from the
 * change of velocity and the car state, and update eases the picture toward it. Loop events on the
 * global bus set a flag that holds the target at rest. The tire flag also has a say, read in
 * update, so it must be current before that call.
 */
#include "view/car/CarBodyView.h"

#include <algorithm>
#include <cmath>

#include "controller/car/CarState.h"
#include "core/GlobalEventDispatcher.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/MovieClip.h"

CarBodyView::CarBodyView(platform::DisplayObjectPtr bodyPicture) : _bodyImage(std::move(bodyPicture)) {
  _zeroRotation = _bodyImage->rotation();
  _targetRotation = _zeroRotation;
  // Local bounds need not start at zero, so their origin is part of the centre.
  const platform::Rectangle b = _bodyImage->localBounds();
  _bodyImage->setPivotX(b.x + b.width / 2);
  _bodyImage->setPivotY(b.y + b.height / 2);
  addChild(_bodyImage);
  if (auto* clip = dynamic_cast<platform::MovieClip*>(_bodyImage.get())) {
    _animated = true;
    platform::AnimationClock::shared().add(clip);
    clip->play();
  }
  auto& bus = GlobalEventDispatcher::Instance();
  bus.addEventListener("ks_loopenter", this, [this](platform::Event&) { _suppress = true; });
  bus.addEventListener("ks_loopexit", this, [this](platform::Event&) { _suppress = false; });
  _listening = true;
}

CarBodyView::~CarBodyView() {
  if (_listening) {
    GlobalEventDispatcher::Instance().removeEventListener("ks_loopenter", this);
    GlobalEventDispatcher::Instance().removeEventListener("ks_loopexit", this);
  }
}

void CarBodyView::setBodyRotation(double vx, double vy, double vB4x, double vB4y, int carState) {
  if (_suppress) {
    _targetRotation = _zeroRotation;
    return;
  }
  const double change = std::hypot(vx - vB4x, vy - vB4y);
  // Changes up to 0.07 cause no lean and 1.07 or more the full angle; 0.57 gives a factor of 0.5,
  // about 0.2 rad.
  const double factor = std::clamp(change - 0.07, 0.0, 1.0);
  if (carState == CarState::ACCELLERATING) {
    _targetRotation = _zeroRotation - factor * MAX_ANGLE_CHANGE;
  } else if (carState == CarState::REVERSING || carState == CarState::BRAKE) {
    _targetRotation = _zeroRotation + factor * MAX_ANGLE_CHANGE;
  } else {
    _targetRotation = _zeroRotation;
  }
}

void CarBodyView::update() {
  // Overrides whatever setBodyRotation chose; the flag starts false, so the picture stays level
  // until told otherwise.
  if (!_allTiresDown) _targetRotation = _zeroRotation;
  const double r = _bodyImage->rotation();
  // Each call closes a tenth of the gap: from 0 toward 0.4 it goes to 0.04, then 0.076. The pace
  // follows the number of calls, not elapsed time.
  _bodyImage->setRotation(static_cast<float>(r + (_targetRotation - r) * 0.1));
}

void CarBodyView::dispose() {
  if (isDisposed()) return;
  if (_listening) {
    GlobalEventDispatcher::Instance().removeEventListener("ks_loopenter", this);
    GlobalEventDispatcher::Instance().removeEventListener("ks_loopexit", this);
    _listening = false;
  }
  if (auto* clip = dynamic_cast<platform::MovieClip*>(_bodyImage.get()))
    platform::AnimationClock::shared().remove(clip);
  removeChildren(0, -1, true);
  platform::Sprite::dispose();
}
