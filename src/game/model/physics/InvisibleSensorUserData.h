/*
 * Carries a payload and two contact callbacks for a body that has nothing to draw. The contact
 * listener reaches them through asSensor, while asVisible keeps the base's nullptr.
 */
#pragma once
#include "model/physics/ISensorUserData.h"
#include "model/physics/PhysicsUserData.h"

// A sensor without a view (finish line, gravity and looping sensors).
class InvisibleSensorUserData : public PhysicsUserData, public ISensorUserData {
 public:
  // Arguments are taken by value and moved into the members, which have no setters afterwards.
  InvisibleSensorUserData(std::any data, ContactCallback beginContact, ContactCallback endContact)
      : PhysicsUserData(SENSOR_DATA),
        _data(std::move(data)),
        _onBegin(std::move(beginContact)),
        _onEnd(std::move(endContact)) {}

  ISensorUserData* asSensor() override { return this; }
  const std::any& data() const override { return _data; }
  const ContactCallback& onBeginContactCallback() const override { return _onBegin; }
  const ContactCallback& onEndContactCallback() const override { return _onEnd; }

 private:
  std::any _data;
  ContactCallback _onBegin;
  ContactCallback _onEnd;
};
