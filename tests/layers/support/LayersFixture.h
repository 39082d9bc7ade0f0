/*
 * Gives layer tests a 960 x 540 stage with the application and layer contexts built on it, and
 * takes both down after each test so that no tween, listener or context reaches the next one. The
 * texture atlases stay loaded. Tests move time by calling advance(), which drives the tweens and
 * the update cycle.
 */
#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/renderer/BaseRenderer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/tween/TweenManager.h"
#include "textures/TextureProvider.h"
#include "ui/popup/IPopup.h"

namespace layerstest {

// The generated atlases of the build, loaded once per process.
inline void ensureTextures() {
  if (!TextureProvider::Instance()) TextureProvider::init({}, TextureProvider::defaultFolder(), 1);
}

// A stand-in popup: a box that announces its close like every popup does.
class TestPopup : public platform::Sprite, public IPopup {
 public:
  explicit TestPopup(std::string name, float w = 200, float h = 100, std::uint32_t color = 0x808080) : _w(w), _h(h) {
    setName(std::move(name));
    addChild(std::make_shared<platform::Quad>(w, h, color));
  }
  // Only counts and dispatches; leaving the display list and disposing are up to whoever listens
  // for the event.
  void close(std::any = {}) override {
    ++closes;
    dispatchEventWith(IPopup::POPUP_CLOSE);
  }
  float popupWidth() const override { return _w; }
  float popupHeight() const override { return _h; }
  void dispose() override {
    ++disposals;
    platform::Sprite::dispose();
  }
  int closes = 0, disposals = 0;

 private:
  float _w, _h;
};

// A context with a 960 x 540 window on its own stage.
class LayersTest : public ::testing::Test {
 protected:
  // Both contexts get a raw stage pointer, so the fixture's shared pointer has to outlive them.
  // TearDown destroys them while it is still held.
  void SetUp() override {
    ensureTextures();
    LayerContext::setWindowSize(960, 540);
    stage = std::make_shared<platform::Stage>(960, 540);
    ApplicationContext::init(stage.get());
    LayerContext::init(stage.get());
    layers = LayerContext::Instance();
  }
  void TearDown() override {
    LayerContext::destroyForTests();
    ApplicationContext::destroyForTests();
    BaseRenderer::setRenderEventSource(nullptr);
    platform::TweenManager::instance().clear();
    GlobalEventDispatcher::Instance().removeAllEventListeners();
  }
  // Runs whole steps, so time may overshoot: 0.31 s takes 19 steps of 1/60, about 0.317 s. The
  // 1e-9 keeps rounding in the summed t from adding a step at an exact multiple. Tweens move
  // before the update cycle in each step.
  void advance(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += step) {
      platform::TweenManager::instance().advance(step);
      ApplicationContext::Instance()->runUpdateCycle();
    }
  }
  int indexOf(const platform::DisplayObjectPtr& o) const { return stage->getChildIndex(o.get()); }

  std::shared_ptr<platform::Stage> stage;
  LayerContext* layers = nullptr;
};

}  // namespace layerstest
