// Quest records (a player's "openquests" and "unclaimedquests", one record or
// a list of them): each quest as the quest panel reads and shows it.
#include "FuzzInput.h"
#include "model/QuestModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  auto read = [](const nlohmann::json& record) {
    QuestModel quest(record);
    (void)quest.getAmountString();
    (void)quest.reward().currencyA;
  };
  if (reply->is_array()) {
    for (const nlohmann::json& record : *reply) read(record);
  } else {
    read(*reply);
  }
  return 0;
}
