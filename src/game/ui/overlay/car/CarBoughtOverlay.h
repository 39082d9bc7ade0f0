#pragma once
#include <memory>
#include <string>

#include "context/IOverlay.h"
#include "core/IUpdateable.h"
#include "core/utils/Vec2.h"
#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/hud/BackButtonState.h"

class CarDefinition;
class CarPicture;
class Emitter;
class FunkyBackground;
class RadialBlurAnimation;
class TapHelper;

// The celebration of a bought car: its name and description, the car
// sliding in over a scrolling sky with a radial blur, turning wheels, a
// spray of coloured particles from its front and a success sound, until a
// tap, the back button or the back key closes it ("tutorial.overlayclose").
class CarBoughtOverlay : public KPanel, public IOverlay, public IUpdateable {
 public:
  static constexpr const char* TUTORIAL_OVERLAY_CLOSE = "tutorial.overlayclose";

  explicit CarBoughtOverlay(const std::string& carId);
  ~CarBoughtOverlay() override;

  void onTransitionFinished() override;
  platform::DisplayObjectPtr getDisplayObject() override { return shared_from_this(); }
  void close(std::any data = {}) override;
  platform::DisplayObjectContainer* parent() const override { return KPanel::parent(); }
  float width() const override { return KPanel::width(); }
  float height() const override { return KPanel::height(); }
  void setX(float x) override { KPanel::setX(x); }
  void setY(float y) override { KPanel::setY(y); }
  void update(double seconds) override;
  void dispose() override;

  const std::shared_ptr<CarDefinition>& car() const { return _carDef; }
  const std::shared_ptr<CarPicture>& carPicture() const { return _car; }
  const KTextFieldPtr& headline() const { return _headline; }
  bool emitting() const { return _emitting; }
  Emitter* emitter() const { return _emitter.get(); }

 private:
  std::shared_ptr<CarDefinition> _carDef;
  BackButtonState _oldBackButtonState;
  KPanelPtr _effectContainer;
  std::shared_ptr<FunkyBackground> _sky;
  std::shared_ptr<CarPicture> _car;
  KTextFieldPtr _headline, _description;
  std::unique_ptr<Emitter> _emitter;
  std::shared_ptr<Vec2> _emitterPoint = std::make_shared<Vec2>();
  std::unique_ptr<RadialBlurAnimation> _blur;
  std::unique_ptr<TapHelper> _tap;
  float _carRestX = 0;
  bool _emitting = false;
  bool _registered = false;
  bool _closing = false;
};
