#pragma once
#include "core/IDisposable.h"
#include "platform/display/Point.h"

// Payload of "tpthunder": how many lightning particles to emit where.
struct EmitThunderParticleData : public IDisposable {
  platform::Point position;  // pixels of the track view
  int count = 0;
  void dispose() override { position = platform::Point{}; }
};
