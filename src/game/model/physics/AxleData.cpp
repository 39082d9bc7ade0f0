/*
 * Records a wheel's physics handles and forgets them again.
 */
#include "model/physics/AxleData.h"

#include <box2d/box2d.h>

void AxleData::setTireBody(b2Body* body, b2Fixture* firstFixture) {
  _tireBody = body;
  _tireFixture = firstFixture;
  // Friction is copied once, so later changes to the fixture leave this base value alone.
  _tireFriction = firstFixture ? firstFixture->GetFriction() : 0.0;
}

void AxleData::dispose() {
  _delegate = nullptr;
  _axle = nullptr;
  _motor = nullptr;
  _tireFixture = nullptr;
  _tireBody = nullptr;
  _axleBody = nullptr;
  _tireView = nullptr;
  _currentlyTouching.clear();
}
