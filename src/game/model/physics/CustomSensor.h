#pragma once
#include <box2d/b2_world_callbacks.h>

// The world's contact listener: turns begin and end of contact into calls on
// the bodies' sensor records, the record of fixture B first, then A's.
class CustomSensor : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
};
