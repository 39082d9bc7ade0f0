#pragma once
#include "core/pool/PoolableClip.h"

// The fight drone; holds its fifth picture four frame times.
class DroneAni : public PoolableClip {
 public:
  DroneAni();
  std::string poolId() const override;
};
