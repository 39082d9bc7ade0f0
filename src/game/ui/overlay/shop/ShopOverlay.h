#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/overlay/BasicOverlay.h"

class TabBarView;

// The shop: three tabs over one sideways list holding the car, item and
// energy sections one after the other. A tab scrolls the list to the start
// of its section. Open it with ShopOverlay::open(tab) (or by handing a new
// one to LayerContext::showOverlay).
class ShopOverlay : public BasicOverlay {
 public:
  static constexpr const char* STATE_CARS = "scars";
  static constexpr const char* STATE_ITEM = "sitems";
  static constexpr const char* STATE_PREM = "spremium";
  static constexpr double HEIGHT = 0.86;          // of the window height
  static constexpr double TAB_BAR_HEIGHT = 0.12;  // of the window height
  static constexpr double LIST_GAP = 5;           // stage units between two cards
  static constexpr int CAR_COLUMNS = 3;           // car columns in the list's window

  // Shows a new shop on that tab through the layer context (closing any
  // other overlay) and answers it; none without layers.
  static std::shared_ptr<ShopOverlay> open(const std::string& initState = STATE_PREM,
                                           std::function<void()> closeCB = {});

  explicit ShopOverlay(const std::string& initState = STATE_CARS, std::function<void()> closeCB = {});
  ~ShopOverlay() override;

  platform::DisplayObjectPtr getDisplayObject() override { return shared_from_this(); }
  void dispose() override;

  const std::shared_ptr<TabBarView>& tabBar() const { return _tabBar; }
  const std::string& lastState() const { return _lastState; }
  // Where each section starts in the list (0 or negative).
  double sectionPosition(const std::string& id) const;
  // The entries of each section, in list order.
  const std::vector<platform::DisplayObjectPtr>& carEntries() const { return _carEntries; }
  const std::vector<platform::DisplayObjectPtr>& itemEntries() const { return _itemEntries; }
  const platform::DisplayObjectPtr& adEntry() const { return _adEntry; }

 private:
  void buildList();
  void addCarSection(double listW, double listH);
  void addItemSection(double listW, double listH);
  void addEnergySection(double listW, double listH);
  void onContentSwitched(const std::string& id);

  std::shared_ptr<TabBarView> _tabBar;
  double _tabBarHeight;
  std::string _lastState;
  std::map<std::string, double> _positionMap;
  bool _playerResourcesShown = true;
  std::vector<platform::DisplayObjectPtr> _carEntries, _itemEntries;
  platform::DisplayObjectPtr _adEntry;
};
