#pragma once
#include "core/pool/PoolableClip.h"

// The medium booster gadget.
class MediumAccellerationAni : public PoolableClip {
 public:
  MediumAccellerationAni();
  std::string poolId() const override;
};
