#pragma once
#include <string>

class PhysicsUserData;

// What the other body of a car contact is, as far as ground contact goes:
// a track body (with its surface type), a bridge plank, or anything else.
struct ContactSurface {
  enum class Kind { Track, BridgePlank, Other };
  Kind kind = Kind::Other;
  std::string surfaceType;  // of a track body: "street", "grass", ...

  static ContactSurface track(std::string type) { return {Kind::Track, std::move(type)}; }
  static ContactSurface bridgePlank() { return {Kind::BridgePlank, "bridgesegment"}; }
  static ContactSurface other() { return {}; }

  // What a contact's other record says: a track record, a bridge plank (a
  // view record whose adapter is "bridgesegment"), or anything else.
  static ContactSurface of(const PhysicsUserData* other);
};
