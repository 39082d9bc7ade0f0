#pragma once
#include <box2d/box2d.h>

#include "factory/CarBlueprint.h"

// The small test car: a 3 x 1 m chassis on two 0.5 m wheels, rear wheel
// driven, both braking.
inline CarBlueprint fixtureCarBlueprint() {
  CarBlueprint s;
  s.bodyDensity = 1.0;
  s.bodyFriction = 0.6;
  s.bodyRestitution = 0.1;
  s.bodyVerts = {{-1.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {-1.5, 0.5}};
  s.tireRestitution = 0.1;
  s.tires = {{"rear", -1.2, 1.0, 1.0, 2.0, 0.5, true, true}, {"front", 1.2, 1.0, 1.0, 2.0, 0.5, false, true}};
  return s;
}

// A flat static ground whose top surface lies at y = 0 (y down), from x =
// -50 to x = 450 m, in the track's category and group.
inline b2Body* makeFlatGround(b2World& world) {
  b2BodyDef def;
  b2Body* ground = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(250.0f, 1.5f, b2Vec2(200.0f, 1.5f), 0.0f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.friction = 2.0f;
  fd.filter.categoryBits = 4;
  fd.filter.groupIndex = -2;
  ground->CreateFixture(&fd);
  return ground;
}

inline int touchingContacts(b2Body* body, b2Body* other) {
  int n = 0;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    if (e->other == other && e->contact->IsTouching()) ++n;
  }
  return n;
}
