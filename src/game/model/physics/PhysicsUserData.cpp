/*
 * Numbers records in creation order, starting from 0.
 */
#include "model/physics/PhysicsUserData.h"

int32_t PhysicsUserData::s_nextId = 0;

PhysicsUserData::PhysicsUserData(std::string type) : _id(s_nextId++), _type(std::move(type)) {}

void PhysicsUserData::dispose() { _type.clear(); }
