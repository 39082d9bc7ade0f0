#pragma once
#include <string>
#include <vector>

#include "platform/display/Texture.h"

// Frame lists of the pooled clips, fetched from the texture provider.
struct ClipFrames {
  // prefix + 1 .. prefix + count
  static std::vector<platform::TexturePtr> numbered(const std::string& atlasID, const std::string& prefix, int count);
  // the names in order; a name listed several times holds that many frame times
  static std::vector<platform::TexturePtr> named(const std::string& atlasID, const std::vector<std::string>& names);
};
