#pragma once
#include <memory>

#include "ui/overlay/shop/buttons/QuarterSizeShopEntry.h"

class CarDefinition;
class CarPicture;

// One catalogue car in the shop: owned (a check mark; the tap shows the
// player's own car), locked by the tutorial or by level (a lock; the tap
// explains, the level lock offers a try-out) or for sale (the price; the
// tap buys it and celebrates the new car). The state is fixed when the
// entry is built.
class CarShopEntry : public QuarterSizeShopEntry {
 public:
  enum class State { Owned, TutorialLock, LevelLock, ForSale };
  static constexpr const char* TUTORIAL_SEQUENCE = "carmaintenance";
  static constexpr const char* FIRST_CAR = "humbleracer";

  CarShopEntry(std::shared_ptr<CarDefinition> carDefinition, double width, double height);
  ~CarShopEntry() override;
  void dispose() override;

  static State stateFor(const CarDefinition& car);
  State state() const { return _state; }
  const std::shared_ptr<CarDefinition>& car() const { return _car; }
  bool waitingForPurchase() const { return _listening; }

 private:
  void onTap();
  void showOwnedPopup();
  void showTutorialPopup();
  void showLevelPopup();
  void buy();
  void onCarBought(const std::shared_ptr<CarDefinition>& bought);
  void stopListening();

  std::shared_ptr<CarDefinition> _car;
  State _state = State::ForSale;
  std::shared_ptr<CarPicture> _back, _front;
  bool _listening = false;
};
