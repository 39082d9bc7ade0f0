#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/TouchProcessor.h"

namespace platform {

class RenderBackend;
class Painter;

// The root of the display list. Its logical size is 960 points wide and as
// high as the window's aspect ratio asks (960 x trunc(960 / aspect)); the
// viewport is the window area in device pixels it is shown in, and the
// content scale factor is device pixels per point. Create it with
// std::make_shared (touch targets refer to it).
//
// Events on the stage: "enterFrame" (broadcast to every object listening,
// data: double seconds), "render" (once per frame before drawing), "resize"
// (data: Point viewport size in pixels), "contextLost"/"contextRestored",
// "keyDown"/"keyUp" (data: KeyboardEvent; broadcast), "textInput" (data:
// std::string), "activate"/"deactivate". Touches arrive as bubbling "touch"
// events (data: TouchEvent).
class Stage : public DisplayObjectContainer {
 public:
  static constexpr float kLogicalWidth = 960;
  // The logical height for a window of that many pixels.
  static float logicalHeightFor(int viewportWidth, int viewportHeight);

  Stage(float width = kLogicalWidth, float height = 640);
  ~Stage() override;

  float stageWidth() const { return _width; }
  float stageHeight() const { return _height; }
  void setStageSize(float width, float height);
  // Window area in device pixels; dispatches "resize" when it changes.
  const Rectangle& viewport() const { return _viewport; }
  void setViewport(const Rectangle& viewport);
  float contentScaleFactor() const;
  std::uint32_t color() const { return _color; }  // background 0xRRGGBB
  void setColor(std::uint32_t c) { _color = c; }
  std::string driverInfo() const;

  // Frame steps the loop calls in order.
  void advanceFrame(double seconds);  // "enterFrame"
  void dispatchRender();              // "render"
  void draw(RenderBackend& backend);  // clears and draws the tree

  // Input the window feeds in (stage coordinates).
  void injectTouch(int id, TouchPhase phase, float x, float y) { _touch.enqueue(id, phase, x, y); }
  // Returns false when a listener prevented the default action.
  bool injectKey(bool down, const KeyboardEvent& key);
  void injectText(const std::string& utf8);
  void setActive(bool active);  // "activate" / "deactivate"
  TouchProcessor& touchProcessor() { return _touch; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  // Anything not covered by a child hits the stage itself.
  DisplayObject* hitTest(Point local) override;

  // Objects can't move the stage.
  void setX(float) override {}
  void setY(float) override {}

 private:
  float _width, _height;
  Rectangle _viewport;
  std::uint32_t _color = 0x000000;
  TouchProcessor _touch{*this};
  RenderBackend* _lastBackend = nullptr;
  std::unique_ptr<Painter> _painter;  // kept between frames (its buffers)
  bool _active = true;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
