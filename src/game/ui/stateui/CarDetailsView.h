#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/animation/FlyInAnimation.h"
#include "ui/animation/FunkyBackground.h"
#include "ui/animation/ShakeAnimation.h"
#include "ui/stateui/CarUpgradeView.h"
#include "ui/overlay/car/CarPicture.h"

class CarDefinition;

// The chosen car in the garage: its picture over a scrolling sky, its
// maintenance state and its upgrade rows. Showing a car stores it as the
// favourite.
class CarDetailsView : public KPanel, public IUpdateable {
 public:
  static constexpr const char* MAINTENANCE_AREA_ID = "maintenancepanel";
  static constexpr double CAR_SCALE = 1.3;
  static constexpr double TIRE_TURN_PER_SECOND = 30;  // radians
  static constexpr double SKY_SCROLL_PER_FRAME = 30;  // tile units

  CarDetailsView(double width, double height, std::shared_ptr<CarDefinition> car);
  ~CarDetailsView() override;
  void init(std::shared_ptr<CarDefinition> car);
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<CarDefinition>& car() const { return _car; }
  const std::shared_ptr<CarPicture>& picture() const { return _picture; }
  const KPanelPtr& maintenancePanel() const { return _maintenance; }
  const CarUpgradeViewPtr& upgradeView() const { return _upgrade; }
  const std::shared_ptr<FunkyBackground>& sky() const { return _sky; }

 private:
  void reloadCar();
  void onCarUpgraded();

  double _w, _h;
  std::shared_ptr<CarDefinition> _car;
  std::shared_ptr<FunkyBackground> _sky;
  std::shared_ptr<CarPicture> _picture;
  KPanelPtr _maintenance;
  CarUpgradeViewPtr _upgrade;
  FlyInAnimation _flyIn;
  ShakeAnimation _shake;
  bool _registered = false;
};
