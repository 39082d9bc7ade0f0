#pragma once
#include <vector>

#include "core/pool/IPoolable.h"
#include "platform/display/MovieClip.h"

// The base of pooled frame clips. Taken from its pool a clip starts over:
// visible, opaque, scaled by the content scale factor, unrotated at (0, 0)
// with pivot (0, 0), on its first frame, playing on the shared clip clock.
// Given back it leaves the clock and drops its filter; whoever gives it back
// takes it off its parent. A pooled clip lives as long as the process: its
// dispose is refused (logged, nothing happens), also when a container that
// holds it is disposed.
class PoolableClip : public platform::MovieClip, public IPoolable {
 public:
  explicit PoolableClip(std::vector<platform::TexturePtr> frames, float fps = 12);

  void onGotActive() override;
  void onReturnedToPool() override;
  void dispose() override;
  std::string poolId() const override;  // each subclass answers its pool's id
};
