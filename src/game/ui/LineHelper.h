#pragma once
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Point.h"

class LineHelper {
 public:
  // A "gui" image stretched into a line from start to end, in the
  // coordinates of the container that will hold it. The image's top centre
  // sits on start and its length runs towards end, in any direction.
  static platform::ImagePtr getLineImage(platform::Point start, platform::Point end, const std::string& imagePath);
};
