/*
 * Keeps a developer overlay on the stage, with an optional statistics box and picture sheet as
 * children of one panel. The first showAppStats also joins the application's update cycle, where
 * update counts frames until this context is destroyed. The destructor undoes these ties: it
 * leaves the cycle, disposes the timer and takes the panel off its parent.
 */
#include "context/DevelopContext.h"

#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "core/utils/STimer.h"
#include "platform/device/Device.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/StatsBox.h"
#include "textures/TextureProvider.h"

void DevelopContext::init(platform::DisplayObjectContainer* stage, float stageWidth, float stageHeight) {
  // The old context is destroyed first, so its panel and cycle registration are gone before the
  // new one is built.
  _instance.reset();
  _instance.reset(new DevelopContext(stage, stageWidth, stageHeight));
}

void DevelopContext::destroyForTests() { _instance.reset(); }

DevelopContext::DevelopContext(platform::DisplayObjectContainer* stage, float w, float h)
    : _panel(std::make_shared<platform::Sprite>()), _width(w), _height(h) {
  auto area = std::make_shared<platform::Quad>(w, h);
  // The quad spans the given stage size but stays unseen.
  area->setAlpha(0);
  _panel->addChild(area);
  _panel->setTouchable(false);
  if (stage) stage->addChild(_panel);
}

DevelopContext::~DevelopContext() {
  // The update cycle keeps a plain pointer to this object, so it has to be withdrawn here. If the
  // application context was remade meanwhile, the call finds nothing and returns.
  if (_counting)
    if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(this);
  if (_gcTimer) _gcTimer->dispose();
  _panel->removeFromParent();
}

void DevelopContext::showAppStats(float contentScaleFactor) {
  if (_stats) _stats->removeFromParent(true);
  _stats = std::make_shared<platform::StatsBox>(TextureProvider::FONT_WHITE);
  // A factor of 2 gives a scale of 0.5; zero or a negative factor gives 1, which avoids a division
  // by zero.
  const float scale = contentScaleFactor > 0 ? 1 / contentScaleFactor : 1;
  _stats->setScale(scale);
  _panel->addChild(_stats);
  // The box is measured after scaling: 50 wide on a panel of 800, it stands at x = 375.
  _stats->setPosition((_width - _stats->width()) / 2, _height - _stats->height());
  // From the first box on the frames are counted, for the log line.
  if (ApplicationContext* app = ApplicationContext::Instance(); app && !_counting) {
    app->registerForUpdateCycle(this);
    // Registering twice is an error in the cycle, so the flag stays set even after hideAppStats,
    // and counting goes on.
    _counting = true;
  }
  const platform::MemoryStats m = platform::Device::memory();
  Logger::Log("app stats: frames", _frames, "resident bytes", m.residentBytes);
}

void DevelopContext::hideAppStats() {
  if (!_stats) return;
  _stats->removeFromParent(true);
  _stats.reset();
}

void DevelopContext::showSheet(platform::DisplayObjectPtr sheet) {
  // Passing null therefore just hides the current sheet.
  hideSheet();
  _sheet = std::move(sheet);
  if (_sheet) _panel->addChild(_sheet);
}

void DevelopContext::hideSheet() {
  if (!_sheet) return;
  _sheet->removeFromParent(true);
  _sheet.reset();
}

void DevelopContext::makeDevGC() {
  // Repeated calls keep the running timer instead of starting a second one.
  if (_gcTimer) return;
  _gcTimer = std::make_unique<STimer>(DEV_GC_INTERVAL_MS,
                                      [](const std::any&) { Logger::Log("---- DEV GC - WARNING!!! ---"); });
  _gcTimer->start();
}

void DevelopContext::update(double) { ++_frames; }
