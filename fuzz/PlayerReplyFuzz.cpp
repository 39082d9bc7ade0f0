// The player replies ("get", "getplayer"; the player inside a race result):
// the reply's bounds, then the player model as the game reads it, and the
// player lists ("findplayer", a player's friends) as their views read them.
#include "FuzzInput.h"
#include "model/PlayerModel.h"
#include "serverapi/ReplyLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply) return 0;
  if (ReplyLimits::list(*reply).empty() && reply->is_array()) {
    for (const auto& record : *reply) {
      if (record.is_object()) (void)BasePlayerModel(record).playername();
    }
  }
  if (!ReplyLimits::player(*reply).empty()) return 0;
  PlayerModel player(*reply);
  (void)player.getQuestCount();
  (void)player.hasTutorialId("startrace1");
  (void)player.hasFriend("p1");
  (void)player.hasCar("c1", nullptr);
  (void)player.getRawItemFromInventory("gadgetcoinssmall");
  for (const QuestModel& q : player.openQuests()) (void)q.getAmountString();
  for (const QuestModel& q : player.unclaimedQuests()) (void)q.getAmountString();
  return 0;
}
