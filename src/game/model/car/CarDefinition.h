#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Resources.h"
#include "model/car/AxlesPartDefinition.h"
#include "model/car/BadgeDefinition.h"
#include "model/car/BodyPartDefinition.h"
#include "model/car/BrakesPartDefinition.h"
#include "model/car/EnginePartDefinition.h"
#include "model/car/ItemDefinition.h"
#include "model/car/LocalizedDefinition.h"
#include "model/car/TirePartDefinition.h"

// A car as the server describes it: identity, price, maintenance state, special
// ability and the parts a race builds the physics car from. Created empty, then
// filled once by initFromObject. getAsObject writes only the subset a ghost
// recording carries (no db id, owner, maintenance, jetpack or special power).
class CarDefinition : public LocalizedDefinition {
 public:
  static constexpr const char* DEFAULT_OWNER_NAME = "implement_server";
  static constexpr double DEFAULT_SPECIAL_POWER = 1500;

  CarDefinition();

  using LocalizedDefinition::initFromObject;
  // With no object the car is built as from an empty one (and is not valid).
  void initFromObject(const nlohmann::json* obj) override;
  using LocalizedDefinition::getAsObject;
  nlohmann::json& getAsObject(nlohmann::json& obj) const override;
  void dispose() override;

  // The body has animation frames; ghost playback leaves out invalid cars.
  bool isValid() const;
  // inMaintenanceUntil minus the server clock now (Helper); <= 0: not in maintenance.
  double getMaintenanceTimeInSeconds() const;

  const std::optional<std::string>& dbId() const { return dbId_; }
  const std::optional<std::string>& carId() const { return carId_; }
  void setCarId(std::optional<std::string> v) { carId_ = std::move(v); }
  const std::string& ownerName() const { return ownerName_; }
  int32_t minClientVersion() const { return minClientVersion_; }
  void setMinClientVersion(int32_t v) { minClientVersion_ = v; }
  int32_t maxItems() const { return maxItems_; }
  void setMaxItems(int32_t v) { maxItems_ = v; }
  int32_t minLevel() const { return minLevel_; }
  void setMinLevel(int32_t v) { minLevel_ = v; }
  const Resources& cost() const { return cost_; }
  void setCost(const Resources& v) { cost_ = v; }
  int32_t basicMaintenanceTime() const { return basicMaintenanceTime_; }
  double inMaintenanceUntil() const { return inMaintenanceUntil_; }  // server seconds
  int32_t maxRacesUntilMaintenance() const { return maxRacesUntilMaintenance_; }
  int32_t raceLeftUntilMaintenance() const { return raceLeftUntilMaintenance_; }
  bool hasjetpack() const { return hasjetpack_; }
  double specialPower() const { return specialPower_; }  // jetpack force factor

  const std::shared_ptr<BodyPartDefinition>& body() const { return body_; }
  void setBody(std::shared_ptr<BodyPartDefinition> v) { body_ = std::move(v); }
  const std::shared_ptr<EnginePartDefinition>& engine() const { return engine_; }
  void setEngine(std::shared_ptr<EnginePartDefinition> v) { engine_ = std::move(v); }
  const std::shared_ptr<AxlesPartDefinition>& axles() const { return axles_; }
  void setAxles(std::shared_ptr<AxlesPartDefinition> v) { axles_ = std::move(v); }
  const std::shared_ptr<BrakesPartDefinition>& brakes() const { return brakes_; }
  void setBrakes(std::shared_ptr<BrakesPartDefinition> v) { brakes_ = std::move(v); }
  // One per wheel, in the order of the "tires" array.
  const std::vector<std::shared_ptr<TirePartDefinition>>& tires() const { return tires_; }
  void setTires(std::vector<std::shared_ptr<TirePartDefinition>> v) { tires_ = std::move(v); }
  const std::vector<std::shared_ptr<BadgeDefinition>>& badges() const { return badges_; }
  void setBadges(std::vector<std::shared_ptr<BadgeDefinition>> v) { badges_ = std::move(v); }
  const std::vector<std::shared_ptr<ItemDefinition>>& items() const { return items_; }
  void setItems(std::vector<std::shared_ptr<ItemDefinition>> v) { items_ = std::move(v); }

  // Convenience: a new car filled from obj (nullptr allowed).
  static std::shared_ptr<CarDefinition> fromObject(const nlohmann::json* obj);

 private:
  std::optional<std::string> dbId_, carId_;
  std::string ownerName_ = DEFAULT_OWNER_NAME;
  int32_t minClientVersion_ = 0, maxItems_ = 0, minLevel_ = 0;
  Resources cost_;
  int32_t basicMaintenanceTime_ = 0;
  double inMaintenanceUntil_ = 0;
  int32_t maxRacesUntilMaintenance_ = 0, raceLeftUntilMaintenance_ = 0;
  bool hasjetpack_ = false;
  double specialPower_ = DEFAULT_SPECIAL_POWER;
  std::shared_ptr<BodyPartDefinition> body_;
  std::shared_ptr<EnginePartDefinition> engine_;
  std::shared_ptr<AxlesPartDefinition> axles_;
  std::shared_ptr<BrakesPartDefinition> brakes_;
  std::vector<std::shared_ptr<TirePartDefinition>> tires_;
  std::vector<std::shared_ptr<BadgeDefinition>> badges_;
  std::vector<std::shared_ptr<ItemDefinition>> items_;
};
