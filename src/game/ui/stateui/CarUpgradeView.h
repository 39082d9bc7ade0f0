#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/stateui/CarUpgradePanel.h"

class CarDefinition;
class CarPartDefinition;

// The three upgrade rows of a car (body, engine, first tire), bottom-aligned.
// A tap locks all rows until the next player update.
class CarUpgradeView : public KPanel {
 public:
  CarUpgradeView(double width, double height);
  ~CarUpgradeView() override;
  void initForCarDef(std::shared_ptr<CarDefinition> car);
  void dispose() override;

  const std::shared_ptr<CarDefinition>& car() const { return _car; }
  const CarUpgradePanelPtr& bodyRow() const { return _body; }
  const CarUpgradePanelPtr& engineRow() const { return _engine; }
  const CarUpgradePanelPtr& tireRow() const { return _tire; }

 private:
  void initRows();
  void upgrade(const std::shared_ptr<CarPartDefinition>& part);
  void lockAll();

  std::shared_ptr<CarDefinition> _car;
  CarUpgradePanelPtr _body, _engine, _tire;
};

using CarUpgradeViewPtr = std::shared_ptr<CarUpgradeView>;
