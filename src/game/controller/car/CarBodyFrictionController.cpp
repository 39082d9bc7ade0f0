/*
 * Switches the chassis fixture's friction by body angle in update() and its collision mask by bus
 * events; dispose() ends both by dropping the listeners and the pointers.
 */
#include "controller/car/CarBodyFrictionController.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "context/PhysicsContext.h"

CarBodyFrictionController::CarBodyFrictionController(b2Body& carBody, b2Fixture& bodyFixture,
                                                     const RaceServices& services)
    : _carBody(&carBody), _bodyFixture(&bodyFixture), _origFriction(bodyFixture.GetFriction()) {
  _listeners.listen(services.bus, "ks_disable_cb", [this](platform::Event&) { setCollisionsWithTrack(false); });
  _listeners.listen(services.bus, "ks_enable_cb", [this](platform::Event&) { setCollisionsWithTrack(true); });
}

void CarBodyFrictionController::update(double) {
  if (!_carBody || !_bodyFixture) return;
  // The shift by about half a turn puts upright in the middle of the range, so one test covers
  // leaning either way: angle 0 gives 3.14 and no friction, -pi/2 gives about 1.57 and still none,
  // pi gives about 6.28 and the original friction.
  const double r = std::fabs(std::fmod(_carBody->GetAngle() + 3.14, 2.0 * std::numbers::pi));
  const float friction = (r > 1.5 && r < 4.7) ? 0.0f : _origFriction;
  if (_bodyFixture->GetFriction() == friction) return;
  _bodyFixture->SetFriction(friction);
  // The engine keeps a contact's mixed friction; refresh it so the new value
  // acts from the next step.
  for (b2ContactEdge* e = _carBody->GetContactList(); e; e = e->next) e->contact->ResetFriction();
}

void CarBodyFrictionController::setCollisionsWithTrack(bool on) {
  if (!_bodyFixture) return;
  b2Filter f = _bodyFixture->GetFilterData();
  f.maskBits = on ? 0xFFFF : PhysicsContext::DEBRIS_CATEGORY_BIT;
  _bodyFixture->SetFilterData(f);
}

void CarBodyFrictionController::dispose() {
  _listeners.clear();
  _carBody = nullptr;
  _bodyFixture = nullptr;
}
