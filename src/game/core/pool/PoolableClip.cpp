/*
 * Resets a clip when it is taken rather than when it is returned, so whatever the last user
 * changed is overwritten just before reuse. Only the filter and the clock entry are dropped on
 * return.
 */
#include "core/pool/PoolableClip.h"

#include "core/logging/Logger.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/FragmentFilter.h"
#include "textures/TextureProvider.h"

PoolableClip::PoolableClip(std::vector<platform::TexturePtr> frames, float fps)
    : platform::MovieClip(std::move(frames), fps) {}

void PoolableClip::onGotActive() {
  // Without a texture provider the content scale falls back to 1.
  const float scale = TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0f;
  setVisible(true);
  setAlpha(1);
  setScale(scale);
  setRotation(0);
  setPosition(0, 0);
  setPivotX(0);
  setPivotY(0);
  // Stopping first rewinds the clip, so play does not resume where the last use ended.
  stop();
  play();
  platform::AnimationClock::shared().add(this);
}

void PoolableClip::onReturnedToPool() {
  if (filter()) {
    filter()->dispose();
    setFilter(nullptr);
  }
  platform::AnimationClock::shared().remove(this);
}

void PoolableClip::dispose() { Logger::LogCrash("Pool Objects are not allowed to be disposed!"); }

std::string PoolableClip::poolId() const { Logger::LogCrash("override this"); }

void PoolableClip::release() {
  // Calls the base class's dispose by name, since this class's own override refuses.
  platform::AnimationClock::shared().remove(this);
  platform::MovieClip::dispose();
}
