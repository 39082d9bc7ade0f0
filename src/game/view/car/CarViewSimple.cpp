/*
 * Builds a car picture straight from its definition, with no physics or car model behind it.
 * initForCarDef discards the previous picture, then adds the body, slips the jet beneath it and
 * sets a tire at each defined position. Nothing here calls the body view's update, so the body
 * keeps its resting angle.
 */
#include "view/car/CarViewSimple.h"

#include <cmath>

#include "factory/CarGraphicsFactory.h"
#include "model/car/CarDefinition.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarJetView.h"

CarViewSimple::~CarViewSimple() = default;

void CarViewSimple::clear() {
  removeChildren(0, -1, true);
  _tireViews.clear();
  _bodyView.reset();
  _jet.reset();
}

void CarViewSimple::initForCarDef(const std::shared_ptr<CarDefinition>& def) {
  // Comes before the null check, so a null definition empties the picture.
  clear();
  if (!def) return;
  _bodyView = CarGraphicsFactory::getCarGraphic(*def);
  addChild(_bodyView);
  if (const auto& body = def->body(); body && body->jetDefinition()) {
    const platform::Rectangle pic = _bodyView->bodyImage()->getBounds(_bodyView.get());
    _jet = std::make_shared<CarJetView>(*body->jetDefinition(), pic.width / 2, pic.height / 2);
    _bodyView->addChildAt(_jet, 0);
  }
  for (const auto& t : def->tires()) {
    auto tire = CarGraphicsFactory::getTireGraphic(*def);
    const double r = std::isfinite(t->physicsRadius()) ? t->physicsRadius() : 0.5;
    const float w = tire->width();
    // Scales relative to the current width: 60 wide at scale 1 with radius 0.4 becomes 24 at scale
    // 0.4. Zero width would divide by zero.
    if (w > 0) tire->setScale(static_cast<float>(tire->scaleX() * (2 * r * 30) / w));
    tire->setX(static_cast<float>(t->bodyPosition().x * 30));
    tire->setY(static_cast<float>((t->bodyPosition().y - 0.2) * 30));
    addChild(tire);
    _tireViews.push_back(tire);
  }
}

void CarViewSimple::rotateTires(double radians) {
  // Adds to the present angle, so repeated calls accumulate.
  for (auto& t : _tireViews) t->setRotation(static_cast<float>(t->rotation() + radians));
}

void CarViewSimple::dispose() {
  if (isDisposed()) return;
  clear();
  platform::Sprite::dispose();
}
