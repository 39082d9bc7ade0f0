/*
 * Builds one tutorial race from its JSON entry, with its track, reward and optional car.
 */
#include "model/RaceTutorial.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

RaceTutorial::RaceTutorial(const nlohmann::json& entry, const ModelCatalogue* catalogue)
    : id_(MJ::readText(entry, "id")),
      order_(MJ::readInt(entry, "order")),
      track_(std::make_shared<TrackModel>(MJ::find(entry, "track"), catalogue)),
      outcome_(Resources::read(entry, "outcome")) {
  // Without "car" the pointer stays null until setCarDef.
  if (const nlohmann::json* car = MJ::find(entry, "car")) carDef_ = CarDefinition::fromObject(car);
}
