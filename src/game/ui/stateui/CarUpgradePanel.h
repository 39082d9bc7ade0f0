#pragma once
#include <functional>
#include <memory>

#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/stateui/CarPartProgressLabel.h"
#include "ui/stateui/LevelProgress.h"

class CarPartDefinition;

// One upgrade row of a car part: label with the level, the level stripes
// and the button that buys the next level (its id is the part type, none at
// the maximum level), and a hint button.
class CarUpgradePanel : public KPanel {
 public:
  static constexpr int STRIPES_PER_ROW = 100;
  static constexpr double STRIPES_MAX_SHARE = 0.22;  // of the row's width: the rest is the name's and the buttons'
  static constexpr const char* TUTORIAL_GATE = "startrace3";  // affordable rows are marked after it
  static constexpr int BADGE_FROM_LEVEL = 4;                  // player level: badge instead of blink

  CarUpgradePanel(double width, double height, std::shared_ptr<CarPartDefinition> part,
                  std::function<void()> upgradeAction);
  ~CarUpgradePanel() override;

  void init(std::shared_ptr<CarPartDefinition> part);
  void lock();
  void unlock();
  void dispose() override;

  const KButtonPtr& upgradeButton() const { return _upgrade; }
  const std::shared_ptr<LevelProgress>& stripes() const { return _stripes; }
  const std::shared_ptr<CarPartProgressLabel>& label() const { return _label; }
  const KButtonPtr& hintButton() const { return _hint; }
  const std::shared_ptr<CarPartDefinition>& part() const { return _part; }

 private:
  void onPartUpgraded(const std::string& type);

  double _w, _h;
  std::shared_ptr<CarPartDefinition> _part;
  std::function<void()> _action;
  KButtonPtr _upgrade;
  KButtonPtr _hint;
  std::shared_ptr<LevelProgress> _stripes;
  std::shared_ptr<CarPartProgressLabel> _label;
};

using CarUpgradePanelPtr = std::shared_ptr<CarUpgradePanel>;
