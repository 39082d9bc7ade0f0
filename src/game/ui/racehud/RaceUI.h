#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/IUpdateable.h"
#include "ui/KPanel.h"
#include "ui/activeitems/ActiveItemCollectionView.h"
#include "ui/activeitems/BoosterTriggerView.h"
#include "ui/racehud/CollectedMoneyView.h"

// The race HUD over the track: the booster bar at the left, the running
// item timers at the right and the collected money at the top right. One
// at a time, on the UI layer.
class RaceUI : public KPanel, public IUpdateable {
 public:
  static void create(const std::map<std::string, int>* items);
  static void close();
  static void toggleVisible(bool visible);
  static RaceUI* instance() { return _instance.get(); }

  explicit RaceUI(const std::map<std::string, int>* items);
  ~RaceUI() override;
  void update(double seconds) override;
  void dispose() override;

  const std::shared_ptr<BoosterTriggerView>& boosterBar() const { return _boosters; }
  const std::shared_ptr<ActiveItemCollectionView>& runningItems() const { return _running; }
  const std::shared_ptr<CollectedMoneyView>& money() const { return _money; }

 private:
  static inline std::shared_ptr<RaceUI> _instance;
  std::shared_ptr<BoosterTriggerView> _boosters;
  std::shared_ptr<ActiveItemCollectionView> _running;
  std::shared_ptr<CollectedMoneyView> _money;
};
