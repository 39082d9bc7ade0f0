#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/stateui/CarUpgradeView.h"
#include "view/carlist/CarListView.h"

class CarDefinition;
class TrackModel;

// The car upgrade screen: the upgrade rows of the selected car at the left,
// the car list at the right. It starts on the garage's favourite car and
// does not change it.
class UpgradeCarUI : public KPanel, public IUpdateable {
 public:
  static void create(std::shared_ptr<TrackModel> track);
  static void close();
  static UpgradeCarUI* instance() { return _instance.get(); }

  explicit UpgradeCarUI(std::shared_ptr<TrackModel> track);
  void update(double timeDelta) override;
  void dispose() override;

  const std::shared_ptr<CarDefinition>& selectedCar() const { return _selected; }
  const CarListViewPtr& carList() const { return _carList; }
  const CarUpgradeViewPtr& upgradeView() const { return _upgrade; }

 private:
  void show(std::shared_ptr<CarDefinition> car);

  static inline std::shared_ptr<UpgradeCarUI> _instance;
  std::shared_ptr<TrackModel> _track;
  std::shared_ptr<CarDefinition> _selected;
  CarListViewPtr _carList;
  CarUpgradeViewPtr _upgrade;
};
