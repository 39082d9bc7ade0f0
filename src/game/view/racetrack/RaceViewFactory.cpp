/*
 * Builds the display objects for a race's cars and name labels and wraps car bodies and tires in
 * RaceDisplayObject, so callers see only the interfaces.
 */
#include "view/racetrack/RaceViewFactory.h"

#include "factory/CarGraphicsFactory.h"
#include "model/car/CarDefinition.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarJetView.h"
#include "view/racetrack/PlayernameLabel.h"
#include "view/racetrack/RaceDisplayObject.h"

std::shared_ptr<IRaceBodyView> RaceViewFactory::carGraphic(const CarDefinition& def) {
  auto body = CarGraphicsFactory::getCarGraphic(def);
  // Only a body with a jet definition gets a jet.
  if (const auto& b = def.body(); b && b->jetDefinition()) {
    const platform::Rectangle pic = body->bodyImage()->getBounds(body.get());
    // Index 0 puts the jet behind the body's other children; it is given half the picture's size,
    // measured in the body's own coordinates.
    body->addChildAt(std::make_shared<CarJetView>(*b->jetDefinition(), pic.width / 2, pic.height / 2), 0);
  }
  body->setTouchable(false);
  return std::make_shared<RaceDisplayObject>(body);
}

std::shared_ptr<IRaceBodyView> RaceViewFactory::tireGraphic(const CarDefinition& def, double sizePx) {
  auto tire = CarGraphicsFactory::getTireGraphic(def);
  // Width and height are both set to sizePx, so the tire's box is square whatever the texture's
  // proportions.
  tire->setWidth(static_cast<float>(sizePx));
  tire->setHeight(static_cast<float>(sizePx));
  tire->setTouchable(false);
  return std::make_shared<RaceDisplayObject>(tire);
}

std::shared_ptr<IPlayernameLabel> RaceViewFactory::playernameLabel(const std::string& text) {
  return std::make_shared<PlayernameLabel>(text, _w, _h);
}
