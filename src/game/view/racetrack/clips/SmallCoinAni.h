#pragma once
#include "core/pool/PoolableClip.h"

// The small coins gadget and the finish reward counters.
class SmallCoinAni : public PoolableClip {
 public:
  SmallCoinAni();
  std::string poolId() const override;
};
