#pragma once
#include <memory>

#include "core/utils/Vec2.h"

// Data of "tpthunder": how many thunder particles, where on the track's
// layers (pixels, world metres × 30). Senders keep one record and resend it.
class EmitThunderParticleData {
 public:
  static constexpr const char* ID = "thunder_p";

  int count = 0;
  std::shared_ptr<Vec2> position = std::make_shared<Vec2>();

  void dispose() { position.reset(); }
};
