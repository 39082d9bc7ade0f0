/*
 * Answers the catalogue lookups from public fields that the owner fills directly. Lookups read the
 * fields at the time of the call, so a field may be set or replaced after construction. An id
 * missing from either map, or a pointer that was not set, gives null.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/ModelCatalogue.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"

// A ModelCatalogue over plain fields, for tools, previews and tests.
class StaticModelCatalogue : public ModelCatalogue {
 public:
  BuildableTrackPart::Catalogue buildableTrackParts;
  std::shared_ptr<ItemCollection> items;
  std::map<std::string, std::shared_ptr<CarDefinition>> carDefinitions;  // by db id
  std::shared_ptr<GameRules> gameRules;
  std::shared_ptr<PlayerModel> ownPlayer;

  std::shared_ptr<BuildableTrackPart> getBuildableTrackPart(const std::string& id) const override {
    // Looked up with find because operator[] would add an entry for an unknown id and cannot be
    // used in a const method.
    auto it = buildableTrackParts.find(id);
    return it == buildableTrackParts.end() ? nullptr : it->second;
  }
  std::shared_ptr<InventoryItem> getCatalogueItem(const std::string& id) const override {
    // Without a collection the answer is null; with one, an unknown id is answered by the
    // collection itself.
    return items ? items->getItemById(id) : nullptr;
  }
  std::shared_ptr<CarDefinition> getCarDefinition(const std::string& dbId) const override {
    auto it = carDefinitions.find(dbId);
    return it == carDefinitions.end() ? nullptr : it->second;
  }
  std::shared_ptr<GameRules> getGameRules() const override { return gameRules; }
  std::shared_ptr<PlayerModel> getOwnPlayerModel() const override { return ownPlayer; }
};
