// A catalogue reply with one record nested a million levels deep, through the
// running game behind a stand-in server: the reply is refused as a failed try
// and sent again, and the game goes on to its main menu with the real
// catalogue, instead of crashing at every start-up.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/StandInServer.h"
#include "context/GameContext.h"
#include "model/BuildableTrackPart.h"
#include "model/ItemCollection.h"
#include "platform/log/Log.h"
#include "support/InProcessGame.h"

namespace {

constexpr int kDeepTries = 2;     // the first tries of each catalogue get the deep record
constexpr int kLevels = 1000000;  // 2 MB of brackets, well inside the reply size limit

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The list a catalogue reply holds: the reply itself or its first list member.
nlohmann::json* listOf(nlohmann::json& reply) {
  if (reply.is_array()) return &reply;
  if (!reply.is_object()) return nullptr;
  for (auto& [key, value] : reply.items())
    if (value.is_array()) return &value;
  return nullptr;
}

class DeepCatalogueInGame : public testsupport::InProcessGame {
 protected:
  DeepCatalogueInGame() : InProcessGame("deepcatalogue") {}

  void beforeStart() override {
    platform::setLogSink([this](platform::LogLevel, std::string_view line) {
      std::lock_guard<std::mutex> lock(logMutex);
      logLines.emplace_back(line);
    });
    standIn = std::make_unique<StandInServer>(
        port, nullptr, [this](const std::string& path, int index, StandInServer::Reply& reply) {
          const bool items = endsWith(path, "/getavailableitems");
          if (!items && !endsWith(path, "/getavailabletrackparts")) return;
          nlohmann::json parsed = nlohmann::json::parse(reply.body, nullptr, false);
          nlohmann::json* list = listOf(parsed);
          if (!list || list->empty() || !(*list)[0].is_object()) return;
          (items ? realItems : realParts) = static_cast<int>(list->size());
          if (index >= kDeepTries) return;
          // One key the game does not know, in the first record.
          (*list)[0]["zzunknown"] = "@deep@";
          std::string text = parsed.dump();
          const std::string mark = "\"@deep@\"";
          text.replace(text.find(mark), mark.size(), std::string(kLevels, '[') + std::string(kLevels, ']'));
          reply.body = std::move(text);
        });
    AppStartOptions::current().serverUrl = "http://127.0.0.1:" + std::to_string(standIn->port());
  }
  void TearDown() override {
    platform::setLogSink({});
    standIn.reset();
    InProcessGame::TearDown();
  }
  int logged(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex);
    int n = 0;
    for (const auto& l : logLines) n += l.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<StandInServer> standIn;
  std::atomic<int> realItems{0};
  std::atomic<int> realParts{0};
  std::mutex logMutex;
  std::vector<std::string> logLines;
};

}  // namespace

TEST_F(DeepCatalogueInGame, ARecordNestedDeepIsARefusedReplyAndTheNextTryIsTaken) {
  ASSERT_TRUE(runUntil([&] { return inMainMenu(); }, 90)) << machine->currentName();
  EXPECT_EQ(standIn->count("/getavailableitems"), kDeepTries + 1);
  EXPECT_EQ(standIn->count("/getavailabletrackparts"), kDeepTries + 1);
  EXPECT_EQ(logged("getavailableitems refused: nested deeper than 64 levels"), kDeepTries);
  EXPECT_EQ(logged("getavailabletrackparts refused: nested deeper than 64 levels"), kDeepTries);
  // What the game holds is the catalogue of the good reply, whole.
  GameContext* ctx = GameContext::Instance();
  ASSERT_NE(ctx, nullptr);
  ASSERT_NE(ctx->availableItems(), nullptr);
  ASSERT_NE(ctx->buildableTrackParts(), nullptr);
  EXPECT_GT(realItems.load(), 0);
  EXPECT_EQ(static_cast<int>(ctx->availableItems()->allItems().size()), realItems.load());
  EXPECT_EQ(static_cast<int>(ctx->buildableTrackParts()->size()), realParts.load());
}
