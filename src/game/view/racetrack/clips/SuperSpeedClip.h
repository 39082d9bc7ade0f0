#pragma once
#include "core/pool/PoolableClip.h"

// The super-speed glow, drawn additively, for items that name its pool.
class SuperSpeedClip : public PoolableClip {
 public:
  SuperSpeedClip();
  std::string poolId() const override;
};
