#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace platform {
class AssetLoader;
}

// Loads the five atlases of "img/" once at the display's content scale
// factor (with mipmaps), registers the fonts "shocks" (from "vantgarde_0")
// and "shocks_black" (from "vantgarde_1") and hands out textures, images and
// texture-coordinate regions by atlas id and name. A name an atlas lacks is
// logged and answered with the atlas's "missinggfx" picture.
class TextureProvider {
 public:
  static constexpr const char* FALLBACK = "missinggfx";
  static constexpr const char* FONT_DESCRIPTOR = "vantgarde";
  static constexpr const char* FONT = "shocks";
  static constexpr const char* FONT_BLACK = "shocks_black";

  // readyCB runs on the next timer pass once everything is loaded. folder:
  // the atlas folder, "img" of the application folder when empty.
  static void init(std::function<void()> readyCB, float contentScaleFactor = 1, const std::string& folder = "");
  static TextureProvider* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~TextureProvider();

  bool ready() const { return _ready; }
  float contentScaleFactor() const { return _scale; }

  platform::TexturePtr getTexture(const std::string& atlasID, const std::string& textureKey);
  // A new image of the picture every call, sharing the cached texture,
  // scaled by the content scale factor so a pixel shows as one stage unit.
  std::shared_ptr<platform::Image> getImage(const std::string& atlasID, const std::string& textureKey);
  // The picture's rectangle in its atlas texture, each value 0..1.
  platform::Rectangle getTextureUVRegion(const std::string& atlasID, const std::string& textureKey);
  void flushTextureCash();
  platform::TextureAtlasPtr atlas(const std::string& atlasID) const;

 private:
  explicit TextureProvider(float scale);
  void load(const std::string& folder);
  void registerFonts();
  platform::TexturePtr lookUp(const std::string& atlasID, const std::string& textureKey);

  float _scale;
  bool _ready = false;
  std::unique_ptr<platform::AssetLoader> _loader;
  std::map<std::string, platform::TextureAtlasPtr> _atlases;
  std::map<std::string, platform::TexturePtr> _cache;  // name + atlas id
  std::uint64_t _pendingReady = 0;
  static inline std::unique_ptr<TextureProvider> _instance;
};
