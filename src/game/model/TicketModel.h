#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/ModelCatalogue.h"
#include "model/RaceTutorial.h"
#include "model/Resources.h"
#include "model/SimpleItem.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"

// One race offer: the track, what it is worth and the two flags the finish
// reads. The car and items are added from the reply to the car choice.
class TicketModel {
 public:
  // Without an object: no id, track, outcome, car or items, both flags false.
  explicit TicketModel(const nlohmann::json* data = nullptr,
                       const ModelCatalogue* catalogue = ModelCatalogue::current());

  // From the reply of "setcarforticket" / "settestcar": "carmodel" and "items".
  void setCarInfo(const nlohmann::json& data);

  const std::optional<std::string>& id() const { return id_; }
  const std::shared_ptr<TrackModel>& track() const { return track_; }
  void setTrack(std::shared_ptr<TrackModel> v) { track_ = std::move(v); }
  const std::optional<Resources>& outcome() const { return outcome_; }
  void setOutcome(std::optional<Resources> v) { outcome_ = v; }
  const std::shared_ptr<CarDefinition>& carDef() const { return carDef_; }
  void setCarDef(std::shared_ptr<CarDefinition> v) { carDef_ = std::move(v); }
  void setItems(std::vector<SimpleItem> v) { items_ = std::move(v); }
  // None until setCarInfo; then the reply's list (possibly empty).
  const std::optional<std::vector<SimpleItem>>& items() const { return items_; }
  bool adBonusOption() const { return adBonusOption_; }
  bool boost() const { return boost_; }
  const std::shared_ptr<RaceTutorial>& tutorial() const { return tutorial_; }
  void setTutorial(std::shared_ptr<RaceTutorial> v) { tutorial_ = std::move(v); }

 private:
  std::optional<std::string> id_;
  std::shared_ptr<TrackModel> track_;
  std::optional<Resources> outcome_;
  std::shared_ptr<CarDefinition> carDef_;
  std::optional<std::vector<SimpleItem>> items_;
  bool adBonusOption_ = false;
  bool boost_ = false;
  std::shared_ptr<RaceTutorial> tutorial_;
};
