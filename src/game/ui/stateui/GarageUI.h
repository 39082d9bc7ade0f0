#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/time/Timer.h"
#include "ui/KButton.h"
#include "ui/KPanel.h"
#include "ui/ScreenTapGuard.h"
#include "ui/stateui/CarDetailsView.h"
#include "view/carlist/CarListView.h"

class CarDefinition;
class SimpleItem;
class TrackModel;

// The garage: the player's cars at the right, the chosen car at the left
// and, when a ticket is raced, the start button (or the hurry button for a
// car in maintenance) at the bottom right.
class GarageUI : public KPanel {
 public:
  static constexpr const char* START_ID = "finalystartrace";
  static constexpr const char* HURRY_ID = "skipmaintenance";
  static constexpr int CLOSE_GRACE_MS = 1000;  // a reward may follow a closed video this long
  using StartCB = std::function<void(std::shared_ptr<CarDefinition>, std::vector<SimpleItem>)>;

  // An existing garage is added again and the arguments are ignored.
  static std::shared_ptr<GarageUI> create(StartCB startCB, std::function<void()> upgradeCB,
                                          std::shared_ptr<TrackModel> track, bool ownTrack);
  static void close();
  static GarageUI* instance() { return _instance.get(); }

  GarageUI(StartCB startCB, std::function<void()> upgradeCB, std::shared_ptr<TrackModel> track, bool ownTrack);
  ~GarageUI() override;
  void initForCar(std::shared_ptr<CarDefinition> car);
  void dispose() override;

  // The two ways out of a maintenance: after a rewarded video, or paid with energy.
  void hurryByVideo();
  void hurryByPaying();

  const KButtonPtr& startButton() const { return _start; }
  const CarListViewPtr& carList() const { return _carList; }
  const std::shared_ptr<CarDetailsView>& details() const { return _details; }
  const std::shared_ptr<CarDefinition>& lastCar() const { return _lastCar; }
  bool listensForReward() const { return _rewardListening; }
  // Whether the screen still refuses the taps of the moment it opened.
  bool holdingTaps() const { return _tapGuard && _tapGuard->holding(); }

 private:
  void makeCarList();
  void showHurryPopup();
  void hurry(bool premium);
  void stopRewardListening();

  static inline std::shared_ptr<GarageUI> _instance;
  StartCB _startCB;
  std::function<void()> _upgradeCB;
  std::shared_ptr<TrackModel> _track;
  bool _ownTrack;
  double _contentHeight;
  double _startHeight = 0;
  KButtonPtr _start;
  CarListViewPtr _carList;
  std::shared_ptr<CarDetailsView> _details;
  std::shared_ptr<CarDefinition> _lastCar;
  bool _rewardListening = false;
  platform::DelayedCallId _closeGrace = 0;
  std::unique_ptr<ScreenTapGuard> _tapGuard;
};
