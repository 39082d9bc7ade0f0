#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/ModelCatalogue.h"
#include "model/Resources.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"

// One entry of the server's tutorial races ("gettutorialrace" "tutorials").
class RaceTutorial {
 public:
  explicit RaceTutorial(const nlohmann::json& entry, const ModelCatalogue* catalogue = ModelCatalogue::current());

  const std::optional<std::string>& id() const { return id_; }
  int32_t order() const { return order_; }
  const std::shared_ptr<TrackModel>& track() const { return track_; }
  // Only when the entry has "car"; otherwise the caller supplies one.
  const std::shared_ptr<CarDefinition>& carDef() const { return carDef_; }
  void setCarDef(std::shared_ptr<CarDefinition> car) { carDef_ = std::move(car); }
  const Resources& outcome() const { return outcome_; }

 private:
  std::optional<std::string> id_;
  int32_t order_ = 0;
  std::shared_ptr<TrackModel> track_;
  std::shared_ptr<CarDefinition> carDef_;
  Resources outcome_;
};
