#pragma once
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

class CarBodyView;
class CarDefinition;
class CarJetView;

// A still picture of a car for the garage, the car list, the shop and the
// popups: body, the tires 0.2 m above their body positions in front of it,
// and the main jet burning behind. It never leans.
class CarViewSimple : public platform::Sprite {
 public:
  CarViewSimple() = default;
  ~CarViewSimple() override;
  // Shows that car (none: an empty picture), replacing what was shown.
  void initForCarDef(const std::shared_ptr<CarDefinition>& def);
  void rotateTires(double radians);
  const std::shared_ptr<CarBodyView>& bodyView() const { return _bodyView; }
  const std::vector<std::shared_ptr<CarBodyView>>& tireViews() const { return _tireViews; }
  const std::shared_ptr<CarJetView>& jetView() const { return _jet; }
  void dispose() override;

 private:
  void clear();
  std::shared_ptr<CarBodyView> _bodyView;
  std::vector<std::shared_ptr<CarBodyView>> _tireViews;
  std::shared_ptr<CarJetView> _jet;
};
