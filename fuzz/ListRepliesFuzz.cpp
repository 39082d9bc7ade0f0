// The list replies: the global leaderboard ("leaderboard/get"), chat
// messages and server messages, each record as its view reads it.
#include "FuzzInput.h"
#include "chat/ChatMessage.h"
#include "serverapi/ReplyLimits.h"
#include "serverapi/ServerMessage.h"
#include "ui/leaderboard/GlobalLeaderboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<nlohmann::json> reply = fuzzinput::reply(data, size);
  if (!reply || !ReplyLimits::list(*reply).empty()) return 0;
  if (reply->is_object()) {
    if (auto it = reply->find("result"); it != reply->end() && it->is_object()) {
      GlobalLeaderboard board(*it);
      (void)board.places();
    }
  }
  const nlohmann::json records = reply->is_array() ? *reply : nlohmann::json::array({*reply});
  for (const nlohmann::json& record : records) {
    if (ChatMessage::isUsable(record)) (void)ChatMessage(record).message();
    (void)ServerMessage::fromJson(record);
  }
  return 0;
}
