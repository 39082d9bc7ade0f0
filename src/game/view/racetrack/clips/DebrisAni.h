#pragma once
#include "core/pool/PoolableClip.h"

// A debris piece of a destroyed building. It cannot be hidden: neither a caller nor the track view's occlusion may make a flying piece vanish.
class DebrisAni : public PoolableClip {
 public:
  DebrisAni();
  std::string poolId() const override;
  void setVisible(bool) override;
};
