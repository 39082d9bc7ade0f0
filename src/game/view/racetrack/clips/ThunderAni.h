#pragma once
#include "core/pool/PoolableClip.h"

// Lightning at a switched gravity field and a destroyed building.
class ThunderAni : public PoolableClip {
 public:
  ThunderAni();
  std::string poolId() const override;
};
