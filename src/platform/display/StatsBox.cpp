/*
 * Shows frame rate and render counts on a dark panel. The enterFrame listener gathers time and
 * frames, and rewrites the text once half a second has built up.
 */
#include "platform/display/StatsBox.h"

#include <cstdio>

#include "platform/display/DisplayEvents.h"
#include "platform/display/RenderBackend.h"

namespace platform {

StatsBox::StatsBox(const std::string& fontName, float fontSize) {
  // Size 12 gives 108 x 43, as 43.2 is cut.
  int w = static_cast<int>(fontSize * 9), h = static_cast<int>(fontSize * 3.6f);
  auto bg = std::make_shared<Quad>(static_cast<float>(w), static_cast<float>(h), 0x000000);
  bg->setAlpha(0.7f);
  addChild(bg);
  _field =
      std::make_shared<TextField>(w - 4, h, "", TextFormat{fontName, fontSize, 0xFFFFFF, HAlign::Left, VAlign::Center});
  _field->setX(2);
  addChild(_field);
  setTouchable(false);
  addEventListener(DisplayEvents::ENTER_FRAME, [this](Event& e) {
    _time += e.dataAs<double>();
    _frames++;
    if (_time < 0.5) return;
    const RenderStats& s = RenderBackend::current().stats();
    char buf[128];
    // Dividing by the time really gathered gives an average: 30 frames in 0.5 s show 60.0.
    std::snprintf(buf, sizeof buf, "FPS: %.1f\nDRW: %d\nTRI: %lld", _frames / _time, s.drawCalls, s.triangles);
    _field->setText(buf);
    _time = 0;
    _frames = 0;
  });
}

}  // namespace platform
