#include "ui/LineHelper.h"

#include <cmath>

#include "core/utils/MathHelper.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"

platform::ImagePtr LineHelper::getLineImage(platform::Point start, platform::Point end, const std::string& imagePath) {
  auto image = TextureProvider::Instance()->getImage(AtlasID::UI, imagePath);
  ScaleHelper::setPivotTo(*image, 0.5, 0);
  const double dx = end.x - start.x, dy = end.y - start.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  image->setHeight(static_cast<float>(length));
  image->setRotation(length > 0 ? static_cast<float>(MathHelper::getRotationRad(Vec2{dx / length, dy / length}))
                                : 0.0f);
  // The pivot goes on start, so a line running left or up still covers the
  // stretch between the points.
  image->setPosition(start.x, start.y);
  return image;
}
