/*
 * Holds the game data that screens and models look up, and turns a quest claim into sound, popup
 * and player update. It installs itself as the current ModelCatalogue, through which models reach
 * the lookup overrides at the end. Lookups return nullptr for an unknown id or for data not yet
 * set, so callers must check. The own player is not stored here but read from ApplicationContext,
 * which keeps a single current copy.
 */
#include "context/GameContext.h"

#include "chat/ChatController.h"
#include "context/ApplicationContext.h"
#include "context/IQuestPopups.h"
#include "core/logging/Logger.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/QuestModel.h"
#include "model/TrackModel.h"
#include "model/TrackSegmentDefinition.h"
#include "model/car/CarDefinition.h"
#include "serverapi/CarLoader.h"
#include "serverapi/ServerAPI.h"
#include "sfx/SoundContext.h"
#include "sfx/SoundID.h"

GameContext::GameContext()
    : _carLoader(std::make_unique<CarLoader>()), _chatController(std::make_unique<ChatController>()) {}

GameContext::~GameContext() {
  // Clears the catalogue only if it still points here, so one installed by other code is left
  // alone.
  if (ModelCatalogue::current() == this) ModelCatalogue::setCurrent(nullptr);
}

void GameContext::init() {
  destroyForTests();
  _instance.reset(new GameContext());
  ModelCatalogue::setCurrent(_instance.get());
}

void GameContext::destroyForTests() { _instance.reset(); }

std::shared_ptr<TrackSegmentDefinition> GameContext::getTrackSegmentDefinition(const std::string& type) const {
  for (const auto& def : _trackTypes) {
    // Null entries are skipped, and when two definitions share a type the earlier one wins.
    if (def && def->type() == type) return def;
  }
  return nullptr;
}

void GameContext::claimQuest(const QuestModel& quest) {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("claimQuest: no server client");
    return;
  }
  // Copied because the reply handler may run after the caller's quest is gone; the handler
  // captures this copy and not the quest.
  const Resources reward = quest.reward();
  api->claimQuest(quest.id().value_or(""), [reward](const nlohmann::json& reply) {
    if (SoundContext* sound = SoundContext::Instance()) sound->playSound(SoundID::SUCCESS);
    auto claimed = std::make_shared<PlayerModel>(&reply);
    ApplicationContext* app = ApplicationContext::Instance();
    // Chosen against the level held before the claim.
    const bool levelUp = app && app->playerModel() && claimed->level() > app->playerModel()->level();
    if (_questPopups) {
      if (levelUp) {
        _questPopups->showLevelUpPopup(claimed->level(), reward);
      } else {
        _questPopups->showResourceRewardPopup(reward);
      }
    }
    // This must come after the comparison, because it replaces the player whose level was
    // compared.
    if (app) app->setPlayerModel(claimed);
  });
}

std::shared_ptr<BuildableTrackPart> GameContext::getBuildableTrackPart(const std::string& id) const {
  if (!_buildableTrackParts) return nullptr;
  // find leaves the shared map unchanged when the id is unknown.
  auto it = _buildableTrackParts->find(id);
  return it == _buildableTrackParts->end() ? nullptr : it->second;
}

std::shared_ptr<InventoryItem> GameContext::getCatalogueItem(const std::string& id) const {
  return _availableItems ? _availableItems->getItemById(id) : nullptr;
}

std::shared_ptr<CarDefinition> GameContext::getCarDefinition(const std::string& dbId) const {
  auto it = _carDefinitions.find(dbId);
  return it == _carDefinitions.end() ? nullptr : it->second;
}

std::shared_ptr<GameRules> GameContext::getGameRules() const { return _gameRules; }

std::shared_ptr<PlayerModel> GameContext::getOwnPlayerModel() const {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->playerModel() : nullptr;
}
