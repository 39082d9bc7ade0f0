#pragma once
#include "core/pool/PoolableClip.h"

// The medium coins gadget.
class MediumCoinAni : public PoolableClip {
 public:
  MediumCoinAni();
  std::string poolId() const override;
};
