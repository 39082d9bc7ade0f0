#pragma once
#include <cstdint>

class b2Body;

// A body as its owner remembers it. The engine reuses the memory of destroyed
// bodies, so a bare pointer kept past a destruction could name a newer body;
// the serial tells them apart.
struct BodyHandle {
  b2Body* body = nullptr;
  uint64_t serial = 0;  // 0: no body

  explicit operator bool() const { return body != nullptr; }
  bool operator==(const BodyHandle&) const = default;
};
