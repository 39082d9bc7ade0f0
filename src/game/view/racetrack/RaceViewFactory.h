#pragma once
#include "controller/view/IRaceViewFactory.h"

// The race pictures on the display list: a ghost's body with its main jet
// burning, its wheels sized to the wheel, and the ghosts' name labels.
class RaceViewFactory : public IRaceViewFactory {
 public:
  RaceViewFactory(double windowWidth, double windowHeight) : _w(windowWidth), _h(windowHeight) {}
  std::shared_ptr<IRaceBodyView> carGraphic(const CarDefinition& def) override;
  std::shared_ptr<IRaceBodyView> tireGraphic(const CarDefinition& def, double sizePx) override;
  std::shared_ptr<IPlayernameLabel> playernameLabel(const std::string& text) override;

 private:
  double _w, _h;
};
