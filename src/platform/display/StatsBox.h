#pragma once
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform {

// A development overlay: frames per second, draw calls and triangles of the
// last frame, in a registered bitmap font. Updates twice a second.
class StatsBox : public Sprite {
 public:
  explicit StatsBox(const std::string& fontName, float fontSize = 12);
  const std::string& text() const { return _field->text(); }

 private:
  TextFieldPtr _field;
  double _time = 0;
  int _frames = 0;
};

}  // namespace platform
