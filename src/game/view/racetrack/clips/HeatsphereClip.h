#pragma once
#include "core/pool/PoolableClip.h"

// The heat sphere's glow, for items that name its pool.
class HeatsphereClip : public PoolableClip {
 public:
  HeatsphereClip();
  std::string poolId() const override;
};
