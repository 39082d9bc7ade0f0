#pragma once
#include <memory>
#include <string>

#include "core/pool/PoolableClip.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"

// The presentation hooks the track objects use: pooled clips by pool id,
// item pictures from an atlas, and the fitting of a view into a box. The
// clips themselves come from the pools registered at warm-up.
class GadgetAnimation {
 public:
  // The next clip of the pool; a missing pool is the pool registry's error.
  // For the game's own pool ids.
  static std::shared_ptr<PoolableClip> takeClip(const std::string& poolId);
  // A clip the item catalogue names (server data): the pool's next clip, or,
  // when no pool has that id, a logged stand-in showing the fallback picture,
  // as a missing picture does. The stand-in belongs to no pool.
  static platform::MovieClipPtr takeItemClip(const std::string& poolId);
  // Pooled views go back to their pool (a view already there changes
  // nothing); others are only taken off the display.
  static void returnView(const platform::DisplayObjectPtr& view);
  // A picture of the atlas, or an empty placeholder when no atlas is loaded.
  static platform::DisplayObjectPtr picture(const std::string& atlasId, const std::string& name);
  // Unscaled size of a view, in its own units.
  static platform::Rectangle ownBounds(platform::DisplayObject& view);
  static void centrePivot(platform::DisplayObject& view);
  // Scales the view, keeping its aspect, to fit w × h pixels.
  static void fitInto(platform::DisplayObject& view, double w, double h);
  // Hands a pooled object back to its object pool; false for an object that
  // has no pool (body views and segment visuals then release it themselves).
  static bool returnToPool(const platform::DisplayObjectPtr& object);
};
