#pragma once
#include <memory>
#include <vector>

#include "platform/display/RenderBackend.h"

namespace platform {

class TextureRoot;

// A shader effect on an object: the painter draws the object into a texture
// of the filter, runs the filter's passes (ping-pong between two textures)
// and draws the result. Backends without shaders (null) draw the object
// unfiltered.
class FragmentFilter {
 public:
  explicit FragmentFilter(float resolution = 1);
  virtual ~FragmentFilter();

  // Size of the offscreen textures relative to the target (0.25 = a quarter).
  float resolution() const { return _resolution; }
  void setResolution(float r) { _resolution = r > 0 ? r : 1; }
  // Extra room around the object's bounds (points) that the effect spreads into.
  virtual float padding() const { return 0; }
  // The passes for a texture of this many pixels.
  virtual std::vector<FilterPass> passes(float pixelWidth, float pixelHeight) const = 0;

  // One of the two pass textures, at least w x h points at the scale.
  TextureRoot* passTexture(int index, float width, float height, float scale);
  void dispose();

 private:
  float _resolution;
  std::shared_ptr<TextureRoot> _textures[2];
};

}  // namespace platform
