#include "ui/stateui/ScreenLayer.h"

#include "platform/display/Stage.h"

float ScreenLayer::width() {
  platform::Stage* stage = _root ? _root->stage() : nullptr;
  return stage ? stage->stageWidth() : 960.0f;
}

float ScreenLayer::height() {
  platform::Stage* stage = _root ? _root->stage() : nullptr;
  return stage ? stage->stageHeight() : 540.0f;
}
