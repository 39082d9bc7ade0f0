#include "context/DevelopContext.h"

#include "core/logging/Logger.h"
#include "core/utils/STimer.h"
#include "platform/device/Device.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

void DevelopContext::init(platform::DisplayObjectContainer* stage, float stageWidth, float stageHeight) {
  _instance.reset();
  _instance.reset(new DevelopContext(stage, stageWidth, stageHeight));
}

void DevelopContext::destroyForTests() { _instance.reset(); }

DevelopContext::DevelopContext(platform::DisplayObjectContainer* stage, float w, float h)
    : _panel(std::make_shared<platform::Sprite>()) {
  auto area = std::make_shared<platform::Quad>(w, h);
  area->setAlpha(0);
  _panel->addChild(area);
  _panel->setTouchable(false);
  if (stage) stage->addChild(_panel);
}

DevelopContext::~DevelopContext() {
  if (_gcTimer) _gcTimer->dispose();
  _panel->removeFromParent();
}

void DevelopContext::showAppStats() {
  const platform::MemoryStats m = platform::Device::memory();
  Logger::Log("app stats: frames", _frames, "resident bytes", m.residentBytes);
}

void DevelopContext::makeDevGC() {
  if (_gcTimer) return;
  _gcTimer = std::make_unique<STimer>(DEV_GC_INTERVAL_MS, [](const std::any&) {
    Logger::Log("---- DEV GC - WARNING!!! ---");
  });
  _gcTimer->start();
}

void DevelopContext::update(double) { ++_frames; }
