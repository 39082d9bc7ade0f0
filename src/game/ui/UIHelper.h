#pragma once
#include "platform/display/DisplayObject.h"

class KPanel;

class UIHelper {
 public:
  // A "gui" separator line, 0.92 of the container's width, centred directly
  // under underObject; returned so the caller can place the next element
  // under it.
  static platform::DisplayObjectPtr addSeperator(KPanel& container, const platform::DisplayObject& underObject);
};
