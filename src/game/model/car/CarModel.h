#pragma once
#include <memory>
#include <string>
#include <vector>

#include "controller/view/ICamFollow.h"
#include "model/physics/AxleData.h"

class b2Body;
class b2Fixture;
class BodyToDisplayObjectAdapter;
class CarDefinition;
class ICarView;

// The player's car during a race: its chassis, one AxleData per wheel in
// the definition's tire order, and its view. It is also what the race camera
// follows, with a look-ahead that runs in front of the car.
class CarModel : public ICamFollow {
 public:
  static constexpr const char* UPDATE = "car_updated";

  // windowWidth: the logical stage width; the look-ahead reaches 0.2 of it
  // to the right and 0.4 of it to the left.
  explicit CarModel(std::vector<std::string> tireIds = {}, double windowWidth = 960.0);
  // One axle record per tire of the definition, and nothing else: a ghost's
  // car has no bodies, views or adapters.
  explicit CarModel(std::shared_ptr<CarDefinition> def, double windowWidth = 960.0);

  const std::shared_ptr<CarDefinition>& carDefinition() const { return _carDefinition; }

  AxleData* getAxleDataForId(const std::string& tireId);

  // Refreshes the stage position of the chassis view.
  void update(double timedelta);
  void dispose();

  // ICamFollow: track pixels of the chassis plus the look-ahead.
  double x() const override;
  double y() const override;
  StagePoint globalPosition() const override { return _globalPosition; }
  double width() const override { return 0.0; }
  double height() const override { return 0.0; }
  double rotation() const;
  // The chassis body's own angle (radians, unbounded), 0 without a body.
  double chassisAngle() const;

  // Chassis adapter (id "b") and wheel adapters (ids = tire ids, tire
  // order), made by the car view; the world mirrors the bodies' poses on them.
  const std::shared_ptr<BodyToDisplayObjectAdapter>& bodyAdapter() const { return _bodyAdapter; }
  void setBodyAdapter(std::shared_ptr<BodyToDisplayObjectAdapter> a) { _bodyAdapter = std::move(a); }
  std::vector<std::shared_ptr<BodyToDisplayObjectAdapter>>& tireAdapters() { return _tireAdapters; }
  std::shared_ptr<BodyToDisplayObjectAdapter> getTireAdapterForId(const std::string& id) const;
  void clearTireAdapters();

  // The chassis position in track pixels as the world last mirrored it
  // (the chassis body itself before a view adapter exists).
  double bodyPixelX() const;
  double bodyPixelY() const;

  void setVelocityX(double v) { _velocityX = v; }
  double velocityX() const { return _velocityX; }

  b2Body* carBody() const { return _carBody; }
  void setCarBody(b2Body* body) { _carBody = body; }
  // The chassis polygon (created first, before the per-wheel mass boxes).
  b2Fixture* bodyFixture() const { return _bodyFixture; }
  void setBodyFixture(b2Fixture* f) { _bodyFixture = f; }
  ICarView* carView() const { return _carView; }
  void setCarView(ICarView* view) { _carView = view; }
  std::vector<AxleData>& axleDatas() { return _axleDatas; }
  const std::vector<AxleData>& axleDatas() const { return _axleDatas; }

 private:
  double _velocityX = 0.0;
  ICarView* _carView = nullptr;
  StagePoint _globalPosition;
  std::vector<AxleData> _axleDatas;
  b2Body* _carBody = nullptr;
  b2Fixture* _bodyFixture = nullptr;
  std::shared_ptr<CarDefinition> _carDefinition;
  std::shared_ptr<BodyToDisplayObjectAdapter> _bodyAdapter;
  std::vector<std::shared_ptr<BodyToDisplayObjectAdapter>> _tireAdapters;
  double _maxCameraOffset;
};
