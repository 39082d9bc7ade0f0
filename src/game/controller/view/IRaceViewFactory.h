#pragma once
#include <memory>
#include <string>

#include "controller/view/IPlayernameLabel.h"
#include "controller/view/IRaceBodyView.h"

class CarDefinition;

// Makes the race's pictures: a car's body and wheel pictures (with the
// body's jet inside) and name labels.
class IRaceViewFactory {
 public:
  virtual ~IRaceViewFactory() = default;
  virtual std::shared_ptr<IRaceBodyView> carGraphic(const CarDefinition& def) = 0;
  virtual std::shared_ptr<IRaceBodyView> tireGraphic(const CarDefinition& def, double sizePx) = 0;
  virtual std::shared_ptr<IPlayernameLabel> playernameLabel(const std::string& text) = 0;
};
