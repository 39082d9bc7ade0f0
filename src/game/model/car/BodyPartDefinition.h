/*
 * Stores the chassis values of a car and hands them out through getters. A default-built object
 * already has a main jet, while the material numbers are not-a-number until they are set or read.
 * Setters replace one value each and check nothing. Getters for the outline, points and jets
 * return references into this object, so a caller that outlives it needs its own copy.
 */
#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "core/utils/Vec2.h"
#include "model/car/CarPartDefinition.h"
#include "model/car/JetDefinition.h"

// The chassis: physical material, polygon (metres), mass centre and jets.
class BodyPartDefinition : public CarPartDefinition {
 public:
  // Defaults to a unit square at the origin. Equality compares the doubles exactly, so a rectangle
  // holding not-a-number is unequal even to itself.
  struct Rect {
    double x = 0, y = 0, width = 1, height = 1;
    bool operator==(const Rect&) const = default;
  };

  // Only jet_ is created here; the four corner pointers start out null.
  BodyPartDefinition() : CarPartDefinition(TYPE_BODY), jet_(std::make_shared<JetDefinition>()) {}

  using CarPartDefinition::initFromObject;
  void initFromObject(const nlohmann::json* obj) override;
  using CarPartDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;

  double bodyDensity() const { return bodyDensity_; }
  void setBodyDensity(double v) { bodyDensity_ = v; }
  double bodyFriction() const { return bodyFriction_; }
  void setBodyFriction(double v) { bodyFriction_ = v; }
  double bodyRestitution() const { return bodyRestitution_; }
  void setBodyRestitution(double v) { bodyRestitution_ = v; }
  double rotationForce() const { return rotationForce_; }  // air-rotation strength
  void setRotationForce(double v) { rotationForce_ = v; }
  const Rect& aabb() const { return aabb_; }
  void setAabb(const Rect& v) { aabb_ = v; }
  const Vec2& massCenter() const { return massCenter_; }  // metres
  void setMassCenter(const Vec2& v) { massCenter_ = v; }
  const Vec2& engineCenter() const { return engineCenter_; }
  double engineScale() const { return engineScale_; }
  // The main jet is always present; the corner jets only when the server sent them.
  const std::shared_ptr<JetDefinition>& jetDefinition() const { return jet_; }
  const std::shared_ptr<JetDefinition>& jetTopRightDefinition() const { return jetTopRight_; }
  const std::shared_ptr<JetDefinition>& jetTopLeftDefinition() const { return jetTopLeft_; }
  const std::shared_ptr<JetDefinition>& jetBottomLeftDefinition() const { return jetBottomLeft_; }
  const std::shared_ptr<JetDefinition>& jetBottomRightDefinition() const { return jetBottomRight_; }
  const std::vector<Vec2>& bodyVerts() const { return bodyVerts_; }  // chassis polygon, metres
  void setBodyVerts(std::vector<Vec2> v) { bodyVerts_ = std::move(v); }

 private:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  // Not-a-number marks a value nobody has given yet. It spreads through arithmetic and fails every
  // == test, so check for it with std::isnan.
  double bodyDensity_ = NaN, bodyFriction_ = NaN, bodyRestitution_ = NaN, rotationForce_ = NaN;
  Rect aabb_;
  Vec2 massCenter_, engineCenter_;
  double engineScale_ = 1;
  // Callers must test the corner jets for null before use. The pointers are shared, so a change
  // made through one getter is seen by every holder of that jet.
  std::shared_ptr<JetDefinition> jet_, jetTopRight_, jetTopLeft_, jetBottomLeft_, jetBottomRight_;
  std::vector<Vec2> bodyVerts_;
};
