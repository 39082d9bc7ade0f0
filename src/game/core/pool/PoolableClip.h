#pragma once
#include <string>
#include <vector>

#include "core/pool/IPoolable.h"
#include "platform/display/MovieClip.h"

// The base of the pooled frame clips. Taking one from its pool resets it
// (shown, opaque, at the content scale, unturned, at the origin, first
// frame, playing on the clip clock); giving it back takes it off the clock.
// Clips live as long as the process: dispose is refused.
class PoolableClip : public platform::MovieClip, public IPoolable {
 public:
  explicit PoolableClip(std::vector<platform::TexturePtr> frames, float fps = 12);

  void onGotActive() override;
  void onReturnedToPool() override;
  void dispose() override;              // refused: "Pool Objects are not allowed to be disposed!"
  std::string poolId() const override;  // subclasses answer their pool id

  // Frees the clip's resources for good (process shutdown, tests).
  void release();
};
