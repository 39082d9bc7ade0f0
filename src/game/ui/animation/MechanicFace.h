#pragma once
#include "core/pool/PoolableClip.h"

// The mechanic's face: two quick blinks near the start of each 4.75 s loop
// (19 frames at 4 fps).
class MechanicFace : public PoolableClip {
 public:
  MechanicFace();
  std::string poolId() const override;
};
