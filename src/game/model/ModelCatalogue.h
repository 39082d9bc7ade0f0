#pragma once
#include <memory>
#include <string>

class BuildableTrackPart;
class InventoryItem;
class CarDefinition;
class GameRules;
class PlayerModel;

// What the data models need of the game's catalogues: track parts for the
// geometry, catalogue items for the inventory, loaded cars for hasCar, the game
// rules for the race time limit and the own player for the track-extension
// checks. The game catalogue context implements it and installs itself with
// setCurrent; tests pass their own. Every lookup that finds nothing gives nullptr.
class ModelCatalogue {
 public:
  virtual ~ModelCatalogue() = default;

  virtual std::shared_ptr<BuildableTrackPart> getBuildableTrackPart(const std::string& id) const = 0;
  virtual std::shared_ptr<InventoryItem> getCatalogueItem(const std::string& id) const = 0;
  // A loaded car by its database id.
  virtual std::shared_ptr<CarDefinition> getCarDefinition(const std::string& dbId) const = 0;
  virtual std::shared_ptr<GameRules> getGameRules() const = 0;
  virtual std::shared_ptr<PlayerModel> getOwnPlayerModel() const = 0;

  // The installed catalogue, or nullptr before one is installed.
  static const ModelCatalogue* current();
  static void setCurrent(const ModelCatalogue* catalogue);
};
