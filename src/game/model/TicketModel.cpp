/*
 * Fills a race offer in two steps: the constructor reads the ticket itself, and setCarInfo later
 * adds the car and items from another reply.
 */
#include "model/TicketModel.h"

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

TicketModel::TicketModel(const json* data, const ModelCatalogue* catalogue) {
  if (data == nullptr || !data->is_object()) return;
  id_ = MJ::readText(*data, "_id");
  if (const json* t = MJ::find(data, "track")) track_ = std::make_shared<TrackModel>(t, catalogue);
  outcome_ = Resources::read(*data, "outcome");
  adBonusOption_ = MJ::readFlag(*data, "adBonusOption");
  boost_ = MJ::readFlag(*data, "boost");
}

void TicketModel::setCarInfo(const json& data) {
  carDef_ = CarDefinition::fromObject(MJ::find(data, "carmodel"));
  std::vector<SimpleItem> items;
  if (const json* a = MJ::readArray(data, "items"))
    for (const auto& e : *a) items.emplace_back(e);
  // Replaces the earlier list, so choosing a second car does not add its items to those of the
  // first.
  items_ = std::move(items);
}
