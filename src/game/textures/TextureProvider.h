#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/display/AssetLoader.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureAtlas.h"

// Loads the game's atlases once, registers the two bitmap fonts and hands
// out textures, images and texture-coordinate regions by atlas id and image
// name. A name that an atlas lacks is logged and answered with the atlas's
// "missinggfx" picture, so the game goes on.
//
// Sizes: atlases are loaded at the display's content scale factor (device
// pixels per stage unit) and every image is scaled by it, so one texture
// pixel shows as one stage unit on every device.
class TextureProvider {
 public:
  static constexpr const char* FALLBACK_IMAGE = "missinggfx";
  static constexpr const char* FONT_WHITE = "shocks";
  static constexpr const char* FONT_BLACK = "shocks_black";

  // Makes the one provider on the first call and loads every atlas of
  // folder (the application's "img/" unless told otherwise) at scaleFactor;
  // readyCB runs once atlases and fonts are ready. Later calls only run
  // readyCB again.
  static void init(std::function<void()> readyCB, const std::string& folder = defaultFolder(), float scaleFactor = 1);
  static TextureProvider* Instance() { return _instance.get(); }
  static std::string defaultFolder();  // <asset dir>/img
  static void destroyForTests();

  platform::TexturePtr getTexture(const std::string& atlasID, const std::string& textureKey);
  // A new image of the picture, scaled by the content scale factor.
  platform::ImagePtr getImage(const std::string& atlasID, const std::string& textureKey);
  // The picture's rectangle within its atlas texture as fractions 0..1.
  platform::Rectangle getTextureUVRegion(const std::string& atlasID, const std::string& textureKey);
  // Empties the image cache; the textures stay loaded.
  void flushTextureCash();

  platform::TextureAtlasPtr getAtlas(const std::string& atlasID) const;
  float scaleFactor() const { return _scale; }
  std::size_t cacheSize() const { return _cache.size(); }

  TextureProvider(const TextureProvider&) = delete;
  TextureProvider& operator=(const TextureProvider&) = delete;

 private:
  struct Token {};

 public:
  explicit TextureProvider(Token, float scaleFactor) : _loader(scaleFactor, true), _scale(scaleFactor) {}

 private:
  void load(const std::string& folder);
  void registerFonts();
  // The named texture, or after the log line the atlas's fallback.
  platform::TexturePtr lookUp(const std::string& atlasID, const std::string& textureKey);

  static inline std::unique_ptr<TextureProvider> _instance;
  platform::AssetLoader _loader;
  float _scale;
  std::map<std::string, platform::TextureAtlasPtr> _atlases;
  std::map<std::string, platform::TexturePtr> _cache;  // name + atlas id
  std::function<void()> _readyCB;
};
