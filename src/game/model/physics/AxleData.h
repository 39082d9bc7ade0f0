#pragma once
#include <functional>
#include <string>

class b2Body;
class b2Fixture;
class b2PrismaticJoint;
class b2RevoluteJoint;
class IRaceDisplayObject;

// One wheel of a car, in the order of the car definition's tires: its
// suspension and motor joints, wheel and axle bodies, drive flags and the
// wheel's base friction. It owns nothing: the world destroys the bodies.
class AxleData {
 public:
  using SuspensionLaw = std::function<void(b2PrismaticJoint&)>;

  explicit AxleData(std::string id) : _id(std::move(id)) {}

  const std::string& id() const { return _id; }

  const SuspensionLaw& delegate() const { return _delegate; }
  void setDelegate(SuspensionLaw law) { _delegate = std::move(law); }

  b2PrismaticJoint* axle() const { return _axle; }
  void setAxle(b2PrismaticJoint* joint) { _axle = joint; }
  b2RevoluteJoint* motor() const { return _motor; }
  void setMotor(b2RevoluteJoint* joint) { _motor = joint; }

  // Setting the wheel also remembers its first fixture and that fixture's
  // friction, the base of the tire friction modifier.
  b2Body* tireBody() const { return _tireBody; }
  void setTireBody(b2Body* body, b2Fixture* firstFixture);
  b2Fixture* tireFixture() const { return _tireFixture; }
  double tireFriction() const { return _tireFriction; }

  b2Body* axleBody() const { return _axleBody; }
  void setAxleBody(b2Body* body) { _axleBody = body; }

  IRaceDisplayObject* tireView() const { return _tireView; }
  void setTireView(IRaceDisplayObject* view) { _tireView = view; }

  bool rotatesWithSpeed() const { return _rotatesWithSpeed; }
  void setRotatesWithSpeed(bool v) { _rotatesWithSpeed = v; }
  bool accelerates() const { return _accelerates; }
  void setAccelerates(bool v) { _accelerates = v; }
  bool brakes() const { return _brakes; }
  void setBrakes(bool v) { _brakes = v; }
  bool dontTouch() const { return _dontTouch; }
  void setDontTouch(bool v) { _dontTouch = v; }

  const std::string& currentlyTouching() const { return _currentlyTouching; }
  void setCurrentlyTouching(std::string surface) { _currentlyTouching = std::move(surface); }

  // Drops the joints, bodies, view, surface and law; destroys nothing.
  void dispose();

 private:
  std::string _id;
  SuspensionLaw _delegate;
  b2PrismaticJoint* _axle = nullptr;
  b2RevoluteJoint* _motor = nullptr;
  double _tireFriction = 0.0;
  b2Fixture* _tireFixture = nullptr;
  b2Body* _tireBody = nullptr;
  b2Body* _axleBody = nullptr;
  IRaceDisplayObject* _tireView = nullptr;
  bool _rotatesWithSpeed = true;
  bool _accelerates = false;
  bool _brakes = false;
  bool _dontTouch = false;
  std::string _currentlyTouching;
};
