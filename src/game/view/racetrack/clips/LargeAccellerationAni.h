#pragma once
#include "core/pool/PoolableClip.h"

// The large booster gadget.
class LargeAccellerationAni : public PoolableClip {
 public:
  LargeAccellerationAni();
  std::string poolId() const override;
};
