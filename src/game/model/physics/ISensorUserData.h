/*
 * Gives the contact listener access to a record's payload and its begin and end callbacks, either
 * of which may be empty.
 */
#pragma once
#include <any>

#include "model/physics/PhysicsUserData.h"

// A record whose contacts call back.
class ISensorUserData {
 public:
  virtual ~ISensorUserData() = default;
  virtual const std::any& data() const = 0;
  virtual const ContactCallback& onBeginContactCallback() const = 0;
  virtual const ContactCallback& onEndContactCallback() const = 0;
};
