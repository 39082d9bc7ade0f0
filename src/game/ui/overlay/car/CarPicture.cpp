/*
 * Builds a still car image from a body sprite and tire sprites, placing them by the metre
 * positions of the car's parts. Layout is first worked out around the body's centre, then shifted
 * so that the leftmost and topmost edges land on 0. The tire images are kept after layout so that
 * rotateTires can turn them while the picture is on screen.
 */
#include "ui/overlay/car/CarPicture.h"

#include <algorithm>
#include <limits>

#include "model/car/BodyPartDefinition.h"
#include "model/car/CarDefinition.h"
#include "model/car/TirePartDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"

CarPicture::CarPicture(const CarDefinition& car) {
  TextureProvider* textures = TextureProvider::Instance();
  // Without a texture provider the picture stays empty: body() is null and tires() has no entries.
  if (!textures) return;
  const double ppm = PIXELS_PER_METRE;
  const auto& body = car.body();
  const std::string bodyName = body && body->gfxPath() ? *body->gfxPath() + "00" : std::string("missinggfx");
  _body = textures->getImage(AtlasID::CARS, bodyName);
  // Multiplies the scale the image came with instead of replacing it. This must precede the width
  // and height reads below, which need the final size.
  if (body && body->gfxScale() > 0) _body->setScale(_body->scaleX() * static_cast<float>(body->gfxScale()));
  ScaleHelper::setPivotToCenter(*_body);

  // Body centre at the origin first; everything is moved to positive
  // coordinates at the end.
  struct Placed {
    platform::ImagePtr image;
    double x, y;
  };
  std::vector<Placed> tires;
  for (const auto& tire : car.tires()) {
    if (!tire) continue;
    const std::string name = tire->gfxPath().value_or("missinggfx");
    auto image = textures->getImage(AtlasID::CARS, name);
    // A tire without a positive radius counts as 0.4 m, which gives 2 * 0.4 * 32 = 25.6 units
    // across.
    const double diameter = 2 * (tire->physicsRadius() > 0 ? tire->physicsRadius() : 0.4) * ppm;
    ScaleHelper::setWidthAndHeightFromMaxValues(*image, diameter, diameter);
    ScaleHelper::setPivotToCenter(*image);
    tires.push_back({image, tire->bodyPosition().x * ppm, tire->bodyPosition().y * ppm});
  }
  // Finds the top-left corner of body and tires together. For a body 96 wide, minX starts at -48;
  // a tire 25.6 wide centred at -40 reaches -52.8, so the body's centre moves to x = 52.8 and that
  // tire's to 12.8.
  double minX = -_body->width() / 2, minY = -_body->height() / 2;
  for (const auto& t : tires) {
    minX = std::min(minX, t.x - t.image->width() / 2);
    minY = std::min(minY, t.y - t.image->height() / 2);
  }
  _body->setPosition(static_cast<float>(-minX), static_cast<float>(-minY));
  addChild(_body);
  // Tires are added after the body and so are drawn over it. Their pivot is their centre, so a
  // later rotation turns them on the spot.
  for (const auto& t : tires) {
    t.image->setPosition(static_cast<float>(t.x - minX), static_cast<float>(t.y - minY));
    addChild(t.image);
    _tires.push_back(t.image);
  }
  setTouchable(false);
}

// Adds to the current rotation, so a caller passes the step since its last call and not an
// absolute angle.
void CarPicture::rotateTires(double radians) {
  for (auto& t : _tires) t->setRotation(t->rotation() + static_cast<float>(radians));
}
