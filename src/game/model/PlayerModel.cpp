/*
 * Builds one player's state from the JSON of a server reply and answers questions about it. The
 * constructor copies the fields once; quests, friends and cars are then counted or searched in
 * place. Inventory entries start out raw, and a query that needs catalogue data first runs
 * decorateInventory, which swaps the whole list, so even a lookup can change the model and drop
 * entries. The update hook is shared by all players and has to be installed before
 * dispatchResourceUpdate has any effect.
 */
#include "model/PlayerModel.h"

#include <algorithm>

#include "model/ModelJson.h"
#include "model/car/CarDefinition.h"

using MJ = ModelJson;
using json = nlohmann::json;

namespace {
// A function-local static is built on first use, so the hook can be installed even during another
// file's static initialisation.
std::function<void()>& updateDispatcher() {
  static std::function<void()> f;
  return f;
}
}  // namespace

PlayerModel::PlayerModel(const json* data) : BasePlayerModel(data), statistics_(nullptr) {
  // The early return keeps the header's defaults, for example a not-a-number nextAdViewRefresh_.
  if (data == nullptr || !data->is_object()) return;
  const json& d = *data;
  level_ = MJ::readInt(d, "level");
  if (const json* a = MJ::readArray(d, "openQuests"))
    for (const auto& e : *a) openQuests_.emplace_back(e);
  if (const json* a = MJ::readArray(d, "unclaimedQuests"))
    for (const auto& e : *a) unclaimedQuests_.emplace_back(e);
  finishedTutorialIds_ = MJ::readTextList(d, "finishedtutorialids");
  trackId_ = MJ::readText(d, "racetrackid");
  randomTicketId_ = MJ::readText(d, "randomticketid");
  nextTicketId_ = MJ::readText(d, "nextticketid");
  statistics_ = PlayerStatistics(MJ::find(d, "statistics"));
  resources_ = Resources::read(d, "resources");
  leaderboardScore_ = MJ::readInt(d, "stars");
  carDBIds_ = MJ::readTextList(d, "cardbids");
  if (const json* a = MJ::readArray(d, "friends"))
    for (const auto& e : *a) friends_.emplace_back(e);
  if (const json* a = MJ::readArray(d, "inventory"))
    for (const auto& e : *a) inventory_.push_back(std::make_shared<InventoryItem>(e));
  if (const json* a = MJ::readArray(d, "playersraces"))
    for (const auto& e : *a) playerRaced_.emplace_back(e);
  namechanged_ = MJ::readFlag(d, "namechanged");
  nextAdViewRefresh_ = MJ::readReal(d, "next_adview_refresh");
  possibleStoreAdviews_ = MJ::readInt(d, "possible_store_adviews");
  possibleHurrymechanicAdviews_ = MJ::readInt(d, "possible_hurrymechanic_adviews");
  possibleDoublelootAdviews_ = MJ::readInt(d, "possible_doubleloot_adviews");
}

bool PlayerModel::hasTutorialId(const std::string& id) const {
  return std::find(finishedTutorialIds_.begin(), finishedTutorialIds_.end(), id) != finishedTutorialIds_.end();
}

int32_t PlayerModel::getQuestCount() const {
  return static_cast<int32_t>(unclaimedQuests_.size() + openQuests_.size());
}

bool PlayerModel::hasFriend(const std::string& playerId) const {
  return std::any_of(friends_.begin(), friends_.end(), [&](const BasePlayerModel& f) { return f.id() == playerId; });
}

// carDBIds_ names single cars, not car types, so each id is resolved through the catalogue before
// the types are compared. Ids it cannot resolve are skipped.
bool PlayerModel::hasCar(const std::string& carId, const ModelCatalogue* catalogue) const {
  if (catalogue == nullptr) return false;
  for (const auto& dbId : carDBIds_) {
    auto car = catalogue->getCarDefinition(dbId);
    if (car && car->carId() == carId) return true;
  }
  return false;
}

PlayerModel::ItemPtr PlayerModel::getRawItemFromInventory(const std::string& id) const {
  for (const auto& i : inventory_)
    if (i->id() == id) return i;
  return nullptr;
}

// nullopt means no catalogue or an unknown id, which callers can tell apart from a price of zero.
// The inventory is not consulted, so the player need not own the item.
std::optional<Resources> PlayerModel::getInventoryItemCost(const std::string& id,
                                                           const ModelCatalogue* catalogue) const {
  auto item = catalogue ? catalogue->getCatalogueItem(id) : nullptr;
  if (!item) return std::nullopt;
  return item->getCost();
}

// Runs again on each decorating query. Stacks carry over from the entries being replaced, but item
// pointers handed out earlier no longer belong to the inventory.
void PlayerModel::decorateInventory(const ModelCatalogue* catalogue) {
  if (catalogue == nullptr) return;
  std::vector<ItemPtr> decorated;
  decorated.reserve(inventory_.size());
  for (const auto& entry : inventory_) {
    auto item = catalogue->getCatalogueItem(entry->id());
    if (!item) continue;
    auto copy = item->clone();
    // The stack is set on the clone because it is the player's count, while the catalogue's item
    // is shared.
    copy->setStack(entry->stack());
    decorated.push_back(std::move(copy));
  }
  inventory_ = std::move(decorated);
}

// Without a catalogue the raw entries are filtered by their own type.
std::vector<PlayerModel::ItemPtr> PlayerModel::decoratedOfType(const char* type, const ModelCatalogue* catalogue) {
  decorateInventory(catalogue);
  std::vector<ItemPtr> out;
  for (const auto& i : inventory_)
    if (i->type() == type) out.push_back(i);
  return out;
}

std::vector<PlayerModel::ItemPtr> PlayerModel::getAllRawGadgetsFromInventory(const ModelCatalogue* catalogue) {
  return decoratedOfType("gadget", catalogue);
}

std::vector<PlayerModel::ItemPtr> PlayerModel::getAllRawCarItemsFromInventory(const ModelCatalogue* catalogue) {
  return decoratedOfType("caritem", catalogue);
}

PlayerModel::ItemPtr PlayerModel::getItemFromInventory(const std::string& id, const ModelCatalogue* catalogue) {
  decorateInventory(catalogue);
  return getRawItemFromInventory(id);
}

// Ownership is checked on the inventory, which this decorates on the way, but the item returned is
// the catalogue's own, so its stack is not the player's count.
PlayerModel::ItemPtr PlayerModel::getDoubleCoinsItem(const ModelCatalogue* catalogue) {
  if (catalogue == nullptr || !getItemFromInventory("moremoneytoken", catalogue)) return nullptr;
  return catalogue->getCatalogueItem("moremoneytoken");
}

void PlayerModel::dispatchResourceUpdate() const {
  if (updateDispatcher()) updateDispatcher()();
}

void PlayerModel::setUpdateDispatcher(std::function<void()> dispatcher) { updateDispatcher() = std::move(dispatcher); }
