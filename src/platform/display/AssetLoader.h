#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TextureAtlas.h"

namespace platform {

// Loads every atlas of a folder (each "<id>.json" descriptor next to its
// image) at a scale factor (page pixels per point), with optional mipmaps,
// and keeps the other text files of the folder (".fnt" font descriptors) by
// name. Loading goes one file per step so a loading screen can show progress.
class AssetLoader {
 public:
  explicit AssetLoader(float scaleFactor = 1, bool mipmaps = true);

  void enqueueFolder(const std::string& folder);
  void enqueueAtlas(const std::string& descriptorPath);
  int queued() const { return static_cast<int>(_queue.size()); }
  // Loads the next file; returns false when the queue is empty.
  bool loadNext();
  // Loads everything, reporting progress 0..1 after each file.
  void loadQueue(const std::function<void(float)>& onProgress = {});
  float progress() const;

  TextureAtlasPtr getAtlas(const std::string& id) const;
  // Looks through every atlas (in id order); nullptr when none has it.
  TexturePtr getTexture(const std::string& name) const;
  std::vector<TexturePtr> getTextures(const std::string& prefix) const;
  // Text of a non-atlas file by its name without extension ("vantgarde").
  std::string getText(const std::string& name) const;
  std::vector<std::string> atlasIds() const;
  void dispose();  // releases every page

  float scaleFactor() const { return _scale; }

 private:
  float _scale;
  bool _mipmaps;
  std::vector<std::string> _queue;
  int _total = 0, _done = 0;
  std::map<std::string, TextureAtlasPtr> _atlases;
  std::map<std::string, std::string> _texts;
};

}  // namespace platform
