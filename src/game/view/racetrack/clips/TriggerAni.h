#pragma once
#include "core/pool/PoolableClip.h"

// The trigger orb; holds its third picture five frame times.
class TriggerAni : public PoolableClip {
 public:
  TriggerAni();
  std::string poolId() const override;
};
