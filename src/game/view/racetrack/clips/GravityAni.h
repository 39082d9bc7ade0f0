#pragma once
#include "core/pool/PoolableClip.h"

// The gravity field gadget (its user runs it at 20 fps).
class GravityAni : public PoolableClip {
 public:
  GravityAni();
  std::string poolId() const override;
};
