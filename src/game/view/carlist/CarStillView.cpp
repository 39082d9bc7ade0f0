/*
 * Assembles a car picture from a centred body image and one image per tire, placed and sized from
 * the car's physics values. The tire images are also kept in a list so that they can be rotated
 * later without touching the body.
 */
#include "view/carlist/CarStillView.h"

#include "model/car/BodyPartDefinition.h"
#include "model/car/CarDefinition.h"
#include "model/car/TirePartDefinition.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "ui/ScaleHelper.h"

CarStillView::CarStillView(const CarDefinition& car) {
  TextureProvider* textures = TextureProvider::Instance();
  // A car without a body or picture path asks for an empty name.
  const std::string bodyName = car.body() && car.body()->gfxPath() ? *car.body()->gfxPath() + "00" : std::string();
  _body = textures->getImage(AtlasID::CARS, bodyName);
  ScaleHelper::setPivotToCenter(*_body);
  addChild(_body);
  for (const auto& tire : car.tires()) {
    if (!tire) continue;
    auto image = textures->getImage(AtlasID::CARS, tire->gfxPath().value_or(""));
    ScaleHelper::setPivotToCenter(*image);
    // A physics radius of 0.3 gives 2 * 0.3 * 30 = 18 picture units across. An image with no width
    // is left unscaled.
    const double diameter = 2 * tire->physicsRadius() * PIXELS_PER_METRE;
    if (image->width() > 0) ScaleHelper::setWidthAndAutoHeight(*image, diameter);
    image->setPosition(static_cast<float>(tire->bodyPosition().x * PIXELS_PER_METRE),
                       static_cast<float>(tire->bodyPosition().y * PIXELS_PER_METRE));
    addChild(image);
    _tires.push_back(image);
  }
  setTouchable(false);
}

// The angle is added to the current rotation, so repeated calls accumulate.
void CarStillView::turnTires(double radians) {
  for (auto& tire : _tires) tire->setRotation(static_cast<float>(tire->rotation() + radians));
}
