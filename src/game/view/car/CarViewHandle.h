#pragma once
#include <memory>

#include "view/car/CarView.h"

// The race's owning handle on its car view: the display list shares the
// view, the race owns it through this handle, which disposes it when dropped.
class CarViewHandle : public ICarView, public IDisplayBacked {
 public:
  explicit CarViewHandle(CarModel& car) : _view(std::make_shared<CarView>(car)) {}
  ~CarViewHandle() override {
    _view->removeFromParent();
    _view->dispose();
  }
  void setIsAccellerating(bool on) override { _view->setIsAccellerating(on); }
  void setIsBackflipping(bool on) override { _view->setIsBackflipping(on); }
  void setIsFrontFlipping(bool on) override { _view->setIsFrontFlipping(on); }
  void setIsSpecialAbility(bool on) override { _view->setIsSpecialAbility(on); }
  void toggleAllTiresDown(bool on) override { _view->toggleAllTiresDown(on); }
  void setEngineRPMPercent(double p) override { _view->setEngineRPMPercent(p); }
  void updateVelocityVisuals(double a, double vx, double vy, double bx, double by, int s) override {
    _view->updateVelocityVisuals(a, vx, vy, bx, by, s);
  }
  void update(double dt) override { _view->update(dt); }
  IRaceDisplayObject& bodyView() override { return _view->bodyView(); }
  platform::DisplayObjectPtr displayObject() const override { return _view; }
  const std::shared_ptr<CarView>& view() const { return _view; }

 private:
  std::shared_ptr<CarView> _view;
};
