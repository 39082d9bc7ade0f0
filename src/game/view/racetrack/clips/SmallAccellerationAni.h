#pragma once
#include "core/pool/PoolableClip.h"

// The small booster gadget.
class SmallAccellerationAni : public PoolableClip {
 public:
  SmallAccellerationAni();
  std::string poolId() const override;
};
