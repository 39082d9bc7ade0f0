#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/BuildableTrackPart.h"
#include "model/ModelCatalogue.h"

class CarDefinition;
class ChatController;
class CarLoader;
class GameRules;
class IQuestPopups;
class ItemCollection;
class MechanicUpgradeConfig;
class QuestModel;
class TrackModel;
class TrackSegmentDefinition;

// The game data the server sends at start-up, read by the screens, the race
// and the track construction: rules, item catalogue, segment types, track
// parts, loaded and buyable cars and loaded tracks. The maps are handed out
// as they are; callers add and replace entries directly. It is the models'
// catalogue (installed with ModelCatalogue::setCurrent on init).
class GameContext : public ModelCatalogue {
 public:
  static constexpr double GHOST_RECORD_INTERVAL = 0.25;  // s of race time between two ghost samples
  static constexpr int RACELIGHT_SECONDS = 5;            // s of start lights with the rev mini-game
  static constexpr int RACELIGHT_SECONDS_TUT = 3;        // s of start lights before it is enabled
  static constexpr int DESTROY_TRIGGER_OFFSET = 3;
  static constexpr int RESCUE_DELAY = 2;
  static constexpr int ALL_TIRES_AIR_BOOST = 2;
  // Inverted air-rotation control; set whenever the settings are applied.
  static inline bool INVERTED_ROTATION = false;

  using CarMap = std::map<std::string, std::shared_ptr<CarDefinition>>;
  using TrackMap = std::map<std::string, std::shared_ptr<TrackModel>>;
  using SegmentTypes = std::vector<std::shared_ptr<TrackSegmentDefinition>>;

  // Makes a new context (once, at start-up) and installs it as the catalogue.
  static void init();
  static GameContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~GameContext() override;

  const std::shared_ptr<GameRules>& gameRules() const { return _gameRules; }
  void setGameRules(std::shared_ptr<GameRules> rules) { _gameRules = std::move(rules); }
  const std::shared_ptr<ItemCollection>& availableItems() const { return _availableItems; }
  void setAvailableItems(std::shared_ptr<ItemCollection> items) { _availableItems = std::move(items); }
  SegmentTypes& trackTypes() { return _trackTypes; }
  TrackMap& trackModels() { return _trackModels; }
  // None until the start-up data arrived.
  const std::shared_ptr<BuildableTrackPart::Catalogue>& buildableTrackParts() const { return _buildableTrackParts; }
  void setBuildableTrackParts(std::shared_ptr<BuildableTrackPart::Catalogue> parts) {
    _buildableTrackParts = std::move(parts);
  }
  CarMap& carDefinitions() { return _carDefinitions; }          // by db id
  CarMap& availableCarDefinitions() { return _availableCars; }  // by car id
  CarLoader& carLoader() { return *_carLoader; }
  // The mechanic-upgrade tree; none until something sets it.
  const std::shared_ptr<MechanicUpgradeConfig>& mechanicUpgrade() const { return _mechanicUpgrade; }
  void setMechanicUpgrade(std::shared_ptr<MechanicUpgradeConfig> tree) { _mechanicUpgrade = std::move(tree); }

  // The first segment type whose type is this text, or nullptr.
  std::shared_ptr<TrackSegmentDefinition> getTrackSegmentDefinition(const std::string& type) const;

  // The chat of the current language, for the life of the process.
  ChatController& chatController() { return *_chatController; }

  // Claims a finished quest's reward: the level-up popup when the returned
  // player has a higher level than the one held now, else the reward popup;
  // then the returned player becomes the own player.
  void claimQuest(const QuestModel& quest);
  static void setQuestPopups(IQuestPopups* popups) { _questPopups = popups; }

  // ModelCatalogue
  std::shared_ptr<BuildableTrackPart> getBuildableTrackPart(const std::string& id) const override;
  std::shared_ptr<InventoryItem> getCatalogueItem(const std::string& id) const override;
  std::shared_ptr<CarDefinition> getCarDefinition(const std::string& dbId) const override;
  std::shared_ptr<GameRules> getGameRules() const override;
  std::shared_ptr<PlayerModel> getOwnPlayerModel() const override;

 private:
  GameContext();
  std::shared_ptr<GameRules> _gameRules;
  std::shared_ptr<ItemCollection> _availableItems;
  SegmentTypes _trackTypes;
  TrackMap _trackModels;
  std::shared_ptr<BuildableTrackPart::Catalogue> _buildableTrackParts;
  CarMap _carDefinitions;
  CarMap _availableCars;
  std::unique_ptr<CarLoader> _carLoader;
  std::unique_ptr<ChatController> _chatController;
  std::shared_ptr<MechanicUpgradeConfig> _mechanicUpgrade;
  static inline std::unique_ptr<GameContext> _instance;
  static inline IQuestPopups* _questPopups = nullptr;
};
