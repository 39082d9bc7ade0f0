#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/BasePlayerModel.h"
#include "model/InventoryItem.h"
#include "model/ModelCatalogue.h"
#include "model/PlayerRaced.h"
#include "model/PlayerStatistics.h"
#include "model/QuestModel.h"
#include "model/Resources.h"

// The client's picture of one player from a server reply. Never updated from
// a later reply: each reply makes a new model. Queries that need the item
// catalogue or the loaded cars take a ModelCatalogue (the installed one by default).
class PlayerModel : public BasePlayerModel {
 public:
  static constexpr const char* UPDATE = "pmupdate_";
  using ItemPtr = std::shared_ptr<InventoryItem>;

  // With no object: no id or name, level 0, zero resources, empty lists.
  explicit PlayerModel(const nlohmann::json* data = nullptr);
  explicit PlayerModel(const nlohmann::json& data) : PlayerModel(&data) {}

  int32_t level() const { return level_; }
  std::vector<QuestModel>& openQuests() { return openQuests_; }
  const std::vector<QuestModel>& openQuests() const { return openQuests_; }
  std::vector<QuestModel>& unclaimedQuests() { return unclaimedQuests_; }
  const std::vector<QuestModel>& unclaimedQuests() const { return unclaimedQuests_; }
  // Changed in place when a tutorial ends before the server confirms it.
  std::vector<std::string>& finishedTutorialIds() { return finishedTutorialIds_; }
  const std::vector<std::string>& finishedTutorialIds() const { return finishedTutorialIds_; }
  const std::optional<std::string>& trackId() const { return trackId_; }
  const std::optional<std::string>& randomTicketId() const { return randomTicketId_; }
  void setRandomTicketId(std::optional<std::string> v) { randomTicketId_ = std::move(v); }
  const std::optional<std::string>& nextTicketId() const { return nextTicketId_; }
  void setNextTicketId(std::optional<std::string> v) { nextTicketId_ = std::move(v); }
  const PlayerStatistics& statistics() const { return statistics_; }
  const Resources& resources() const { return resources_; }
  int32_t leaderboardScore() const { return leaderboardScore_; }
  const std::vector<std::string>& carDBIds() const { return carDBIds_; }
  const std::vector<BasePlayerModel>& friends() const { return friends_; }
  // Raw entries until the first decorated query, then catalogue clones.
  std::vector<ItemPtr>& inventory() { return inventory_; }
  const std::vector<PlayerRaced>& playerRaced() const { return playerRaced_; }
  bool namechanged() const { return namechanged_; }
  double nextAdViewRefresh() const { return nextAdViewRefresh_; }  // server seconds
  int32_t possibleStoreAdviews() const { return possibleStoreAdviews_; }
  int32_t possibleHurrymechanicAdviews() const { return possibleHurrymechanicAdviews_; }
  int32_t possibleDoublelootAdviews() const { return possibleDoublelootAdviews_; }

  bool hasTutorialId(const std::string& id) const;
  int32_t getQuestCount() const;
  bool hasFriend(const std::string& playerId) const;
  // One of the player's loaded cars is of that car type.
  bool hasCar(const std::string& carId, const ModelCatalogue* catalogue = ModelCatalogue::current()) const;
  ItemPtr getRawItemFromInventory(const std::string& id) const;
  const std::vector<ItemPtr>& getAllItems() const { return inventory_; }
  std::optional<Resources> getInventoryItemCost(const std::string& id,
                                                const ModelCatalogue* catalogue = ModelCatalogue::current()) const;
  std::vector<ItemPtr> getAllRawGadgetsFromInventory(const ModelCatalogue* catalogue = ModelCatalogue::current());
  std::vector<ItemPtr> getAllRawCarItemsFromInventory(const ModelCatalogue* catalogue = ModelCatalogue::current());
  ItemPtr getItemFromInventory(const std::string& id, const ModelCatalogue* catalogue = ModelCatalogue::current());
  // The catalogue's "moremoneytoken" when the player owns one (any stack), else nullptr.
  ItemPtr getDoubleCoinsItem(const ModelCatalogue* catalogue = ModelCatalogue::current());
  // Raises "pmupdate_" through the installed hook (the global event bus).
  void dispatchResourceUpdate() const;
  static void setUpdateDispatcher(std::function<void()> dispatcher);

  // Replaces the inventory by catalogue clones with the entries' stacks; ids the
  // catalogue lacks are dropped. Without a catalogue the inventory stays as it is.
  void decorateInventory(const ModelCatalogue* catalogue);

 private:
  std::vector<ItemPtr> decoratedOfType(const char* type, const ModelCatalogue* catalogue);

  int32_t level_ = 0;
  std::vector<QuestModel> openQuests_, unclaimedQuests_;
  std::vector<std::string> finishedTutorialIds_;
  std::optional<std::string> trackId_, randomTicketId_, nextTicketId_;
  PlayerStatistics statistics_;
  Resources resources_;
  int32_t leaderboardScore_ = 0;
  std::vector<std::string> carDBIds_;
  std::vector<BasePlayerModel> friends_;
  std::vector<ItemPtr> inventory_;
  std::vector<PlayerRaced> playerRaced_;
  bool namechanged_ = false;
  double nextAdViewRefresh_ = std::numeric_limits<double>::quiet_NaN();
  int32_t possibleStoreAdviews_ = 0, possibleHurrymechanicAdviews_ = 0, possibleDoublelootAdviews_ = 0;
};
