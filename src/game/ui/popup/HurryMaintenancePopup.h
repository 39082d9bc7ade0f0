#pragma once
#include <functional>
#include <memory>

#include "core/IUpdateable.h"
#include "model/Resources.h"
#include "ui/popup/MechanicPopup.h"

class CarDefinition;

// Offers to end a car's maintenance now: pay the price of the minutes left
// (fixed when the popup is made) or watch a video. The remaining time counts
// down; the popup closes itself once less than a second is left.
class HurryMaintenancePopup : public MechanicPopup, public IUpdateable {
 public:
  HurryMaintenancePopup(std::shared_ptr<CarDefinition> carDef, std::function<void()> watchAdCB,
                        std::function<void()> payCB);
  ~HurryMaintenancePopup() override;
  void update(double timeDelta) override;
  void dispose() override;

  // The rules' price per started minute times the started minutes left.
  static Resources priceFor(double secondsLeft);
  const Resources& price() const { return _price; }
  const KButtonPtr& payButton() const { return _pay; }
  const KButtonPtr& adButton() const { return _ad; }

 private:
  void setAdButtonState();
  std::shared_ptr<CarDefinition> _car;
  std::function<void()> _watchAd, _payCB;
  Resources _price;
  KButtonPtr _pay, _ad;
  bool _registered = false;
  bool _closed = false;
};
