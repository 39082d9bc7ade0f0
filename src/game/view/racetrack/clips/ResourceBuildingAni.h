#pragma once
#include "core/pool/PoolableClip.h"

// The resource building on the track; holds its seventh picture three frame times.
class ResourceBuildingAni : public PoolableClip {
 public:
  ResourceBuildingAni();
  std::string poolId() const override;
};
