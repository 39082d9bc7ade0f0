#pragma once
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "core/IDisposable.h"
#include "core/utils/Vec2.h"
#include "model/physics/PhysicsUserData.h"

// The description of one gadget body or sensor.
struct GadgetTrackBodyPart : public IDisposable {
  Vec2 absolutePosition;     // metres, world coordinates, y down
  double rotation = 0;       // radians (solid bodies only)
  ContactCallback sensorCB;  // begin callback of a sensor
  b2BodyType bodyType = b2_staticBody;
  b2FixtureDef fixtureDef;  // the shape it points to must outlive the call of initGadget
  b2Body* body = nullptr;   // no gadget fills it

  void dispose() override {
    absolutePosition = Vec2{};
    sensorCB = nullptr;
    body = nullptr;
  }
};
