/*
 * Links the display tree to a window by turning frame steps and input into events and drawing the
 * tree through a painter. A frame runs advanceFrame, dispatchRender and draw in that order.
 * Viewport width over logical width gives the painter's scale, so both sizes are set as a pair.
 * Frame ticks and keys are broadcast through the tree, while text is dispatched on the stage
 * itself.
 */
#include "platform/display/Stage.h"

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderBackend.h"

namespace platform {

float Stage::logicalHeightFor(int w, int h) {
  if (w <= 0 || h <= 0) return 640;
  double aspect = static_cast<double>(w) / static_cast<double>(h);
  // The fraction is dropped: 1400 x 1000 pixels has aspect 1.4, and 960 / 1.4 = 685.7 gives 685.
  return static_cast<float>(std::trunc(kLogicalWidth / aspect));
}

Stage::Stage(float width, float height) : _width(width), _height(height), _viewport{0, 0, width, height} {}

Stage::~Stage() = default;

void Stage::setStageSize(float w, float h) {
  _width = w;
  _height = h;
}

void Stage::setViewport(const Rectangle& v) {
  if (v == _viewport) return;
  _viewport = v;
  dispatchEventWith(DisplayEvents::RESIZE, Point{v.width, v.height});
}

float Stage::contentScaleFactor() const { return _width > 0 ? _viewport.width / _width : 1; }

std::string Stage::driverInfo() const {
  // The remembered backend is a plain pointer, so it is checked for being alive before it is used.
  return _lastBackend && RenderBackend::isAlive(_lastBackend) ? _lastBackend->driverInfo()
                                                              : RenderBackend::current().driverInfo();
}

void Stage::advanceFrame(double seconds) {
  Event e;
  e.type = DisplayEvents::ENTER_FRAME;
  e.data = seconds;
  broadcastTo(*this, e);
}

void Stage::dispatchRender() { dispatchEventWith(DisplayEvents::RENDER); }

void Stage::draw(RenderBackend& backend) {
  // A painter is bound to one backend, so another backend needs a new one.
  if (!_painter || _lastBackend != &backend) _painter = std::make_unique<Painter>(backend);
  _lastBackend = &backend;
  Painter& painter = *_painter;
  painter.setScreenScale(contentScaleFactor());
  painter.begin(nullptr, _width, _height);
  backend.clear(_color, 1);
  DisplayObjectContainer::render(painter);
  painter.end();
}

bool Stage::injectKey(bool down, const KeyboardEvent& key) {
  Event e;
  e.type = down ? DisplayEvents::KEY_DOWN : DisplayEvents::KEY_UP;
  e.data = key;
  broadcastTo(*this, e);
  return !e.defaultPrevented;
}

void Stage::injectText(const std::string& utf8) { dispatchEventWith(DisplayEvents::TEXT_INPUT, utf8); }

void Stage::setActive(bool active) {
  if (active == _active) return;
  _active = active;
  // Touches are cancelled before listeners hear of the deactivation.
  if (!active) _touch.cancelAll();
  dispatchEventWith(active ? DisplayEvents::ACTIVATE : DisplayEvents::DEACTIVATE);
}

Rectangle Stage::getBounds(const DisplayObject* target) const {
  Rectangle r = boundsOfLocalRect({0, 0, _width, _height}, target);
  return r;
}

DisplayObject* Stage::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (DisplayObject* hit = hitTestChildren(local)) return hit;
  // The right and bottom edges lie outside: with width 960, x = 960 misses.
  return (local.x >= 0 && local.y >= 0 && local.x < _width && local.y < _height) ? this : nullptr;
}

}  // namespace platform
