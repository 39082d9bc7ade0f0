#pragma once
#include "core/pool/PoolableClip.h"

// The burst that celebrates a new player level: ten pictures, then the last
// one held, 24 fps (1.33 s a loop).
class LevelUpMovie : public PoolableClip {
 public:
  LevelUpMovie();
  std::string poolId() const override;
};
