#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"

namespace platform {
class DisplayObjectContainer;
class Sprite;
class StatsBox;
}  // namespace platform
class STimer;

// Developer tools the game's own flow never starts: an untouchable overlay
// panel on top of the stage, a frame counter and a timer that marks every
// 5 s in the log where a forced collection would run (memory is released
// explicitly here, so nothing is collected). The development build's
// settings offer them in their developer rows; the panel also shows a
// developer's sheet of pictures (the bitmap snapshots).
class DevelopContext : public IUpdateable {
 public:
  static constexpr double DEV_GC_INTERVAL_MS = 5000;

  static void init(platform::DisplayObjectContainer* stage, float stageWidth, float stageHeight);
  static DevelopContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~DevelopContext() override;

  // Shows the display's statistics box anew at the bottom centre of the
  // panel, scaled by 1 / content scale factor, and logs frames and memory.
  void showAppStats(float contentScaleFactor = 1);
  void hideAppStats();
  bool showsAppStats() const { return _stats != nullptr; }
  void makeDevGC();
  bool marksCollections() const { return _gcTimer != nullptr; }
  // A sheet of pictures on the panel, in the place of the one before.
  void showSheet(platform::DisplayObjectPtr sheet);
  void hideSheet();
  bool showsSheet() const { return _sheet != nullptr; }
  const platform::DisplayObjectPtr& sheet() const { return _sheet; }
  void update(double dt) override;
  int frameCount() const { return _frames; }
  const std::shared_ptr<platform::Sprite>& panel() const { return _panel; }

 private:
  DevelopContext(platform::DisplayObjectContainer* stage, float w, float h);
  std::shared_ptr<platform::Sprite> _panel;
  std::shared_ptr<platform::StatsBox> _stats;
  platform::DisplayObjectPtr _sheet;
  float _width, _height;
  std::unique_ptr<STimer> _gcTimer;
  int _frames = 0;
  bool _counting = false;  // in the update cycle
  static inline std::unique_ptr<DevelopContext> _instance;
};
