#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Texture.h"

namespace platform {

// Named sub-textures of one atlas page, read from the atlas descriptor:
//   {"atlas": id, "image": file, "width": W, "height": H,
//    "frames": {name: {"x","y","w","h","fx","fy","fw","fh"}}}
// Coordinates are page pixels; textures are in points (pixels / page scale).
class TextureAtlas {
 public:
  TextureAtlas(std::string id, TexturePtr page);
  // Parses a descriptor; a malformed one logs an error and yields no frames.
  static std::shared_ptr<TextureAtlas> fromJson(TexturePtr page, const std::string& jsonText);

  const std::string& id() const { return _id; }
  const TexturePtr& page() const { return _page; }
  TexturePtr getTexture(const std::string& name) const;  // nullptr when missing
  bool hasTexture(const std::string& name) const { return _textures.count(name) != 0; }
  // Every texture whose name starts with prefix, sorted by name.
  std::vector<TexturePtr> getTextures(const std::string& prefix = "") const;
  std::vector<std::string> getNames(const std::string& prefix = "") const;
  // Adds a region (page points); frame may be empty for an untrimmed one.
  void addRegion(const std::string& name, const Rectangle& region, const Rectangle* frame = nullptr);

 private:
  std::string _id;
  TexturePtr _page;
  std::map<std::string, TexturePtr> _textures;
};

using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

}  // namespace platform
