#pragma once
#include <memory>
#include <vector>

#include "controller/view/ICarView.h"
#include "platform/display/Sprite.h"
#include "view/racetrack/RaceDisplayObject.h"

class BasicRaceTrackView;
class CarBodyView;
class CarJetView;
class CarModel;
class CarSuperSpeedView;
class Emitter;

// The racing car on the track, mirrored from the physics through the car
// model's adapters: the body view (lean, jets behind it, afterglow on top)
// and the tire pictures in front of it, plus a trail of particles behind the
// main jet. The container itself stays at its layer's origin.
class CarView : public platform::Sprite, public ICarView, public IDisplayBacked {
 public:
  static constexpr int TRAIL_PARTICLES = 40;

  explicit CarView(CarModel& carModel);
  ~CarView() override;

  void initCarParticles(BasicRaceTrackView& trackView);

  // ICarView
  void setIsAccellerating(bool on) override;
  void setIsBackflipping(bool on) override;
  void setIsFrontFlipping(bool on) override;
  void setIsSpecialAbility(bool on) override;
  void toggleAllTiresDown(bool on) override;
  void setEngineRPMPercent(double percent) override;
  void updateVelocityVisuals(double bodyAngle, double vx, double vy, double vB4x, double vB4y, int carState) override;
  void update(double dt) override;
  IRaceDisplayObject& bodyView() override { return *_bodyRace; }

  // Marks the car's centre of mass on the body picture (the developer's switch).
  void showMass(CarModel& carModel);
  const platform::DisplayObjectPtr& massMarker() const { return _massMarker; }
  platform::DisplayObjectPtr displayObject() const override;
  const std::shared_ptr<CarBodyView>& bodyViewDisplay() const { return _bodyView; }
  const std::vector<std::shared_ptr<CarBodyView>>& tireViews() const { return _tireViews; }
  const std::shared_ptr<CarJetView>& jetView() const { return _mainJet; }
  CarJetView* jet(int corner) const;  // 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right
  Emitter* trail() const { return _trail.get(); }
  void dispose() override;

 private:
  static void showPair(const std::shared_ptr<CarJetView>& a, const std::shared_ptr<CarJetView>& b, bool on);

  std::shared_ptr<CarBodyView> _bodyView;
  std::shared_ptr<RaceDisplayObject> _bodyRace;
  std::vector<std::shared_ptr<CarBodyView>> _tireViews;
  std::vector<std::shared_ptr<RaceDisplayObject>> _tireRace;
  std::shared_ptr<CarJetView> _mainJet, _bottomLeft, _bottomRight, _topLeft, _topRight;
  std::shared_ptr<CarSuperSpeedView> _superSpeed;
  std::unique_ptr<Emitter> _trail;
  std::shared_ptr<struct Vec2> _trailPoint;
  std::string _carId;
  platform::DisplayObjectPtr _massMarker;
  bool _disposed = false;
};
