#pragma once
#include <functional>
#include <memory>

#include "context/IOverlay.h"
#include "ui/KPanel.h"
#include "ui/hud/BackButtonState.h"

class VerticalDirectionList;

// The base of the full-width overlays with a list: a blue panel that takes
// the HUD back button over while it is open ("button.close" closes it) and
// gives it back when it goes.
class BasicOverlay : public KPanel, public IOverlay {
 public:
  BasicOverlay(double width, double height, std::function<void()> closeCB = {});
  ~BasicOverlay() override;

  void onTransitionFinished() override {}
  platform::DisplayObjectPtr getDisplayObject() override = 0;
  // closeCB first, then off the parent and disposed.
  void close(std::any data = {}) override;
  platform::DisplayObjectContainer* parent() const override { return KPanel::parent(); }
  float width() const override { return KPanel::width(); }
  float height() const override { return KPanel::height(); }
  void setX(float x) override { KPanel::setX(x); }
  void setY(float y) override { KPanel::setY(y); }
  void dispose() override;

  const std::shared_ptr<VerticalDirectionList>& list() const { return _list; }

 protected:
  std::shared_ptr<VerticalDirectionList> _list;

 private:
  BackButtonState _oldBackButtonState;
  std::function<void()> _closeCB;
  bool _closing = false;
};
