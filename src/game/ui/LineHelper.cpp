#include "ui/LineHelper.h"

#include <cmath>

#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"

double LineHelper::rotationFor(double dx, double dy) {
  double a = std::atan2(-dx, dy);
  if (a < 0) a += 2 * M_PI;
  return a;
}

platform::ImagePtr LineHelper::getLineImage(platform::Point start, platform::Point end, const std::string& imagePath) {
  auto image = TextureProvider::Instance()->getImage(AtlasID::UI, imagePath);
  ScaleHelper::setPivotTo(*image, 0.5, 0);
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  image->setHeight(static_cast<float>(length));
  image->setRotation(length > 0 ? static_cast<float>(rotationFor(dx / length, dy / length)) : 0.0f);
  // The pivot goes on start, so a line running left or up still covers the
  // stretch between the points.
  image->setPosition(start.x, start.y);
  return image;
}
