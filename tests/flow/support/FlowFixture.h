#pragma once
// The whole game inside the test process against the development server on
// a free loopback port, driven through its buttons: taps land on the stage
// where the button is drawn. With a display the game draws with GL and each
// screen can be saved and its pixels read; without one it runs headless.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ButtonReady.h"
#include "Database.h"
#include "Store.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "model/PlayerModel.h"
#include "platform/display/Stage.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/GameStateMachine.h"
#include "support/InProcessGame.h"
#include "support/Picture.h"
#include "ui/KButton.h"

namespace flowtest {

using Shot = testsupport::Picture;

inline bool lit(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 90; }

class FlowTest : public testsupport::InProcessGame {
 protected:
  FlowTest() : InProcessGame("flow") {}
  // With a display the game draws with GL; without one it runs headless.
  void openLoop() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::LoopDef def;
    def.headless = std::getenv("DISPLAY") == nullptr;
    def.window.hidden = true;
    loop = std::make_unique<platform::Loop>(def);
    if (!loop->ok()) {
      def.headless = true;
      loop = std::make_unique<platform::Loop>(def);
    }
    // The screens lay themselves out by the logical window size, as in the game.
    LayerContext::setWindowSize(static_cast<int>(loop->stage().stageWidth()),
                                static_cast<int>(loop->stage().stageHeight()));
  }

  bool drawn() const { return !loop->headless(); }

  void runFor(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  std::string gameState() {
    GameStateMachine* g = game();
    return g ? g->currentName() : machine->currentName();
  }
  bool waitState(const std::string& name, double seconds = 30) {
    return runUntil([&] { return gameState() == name; }, seconds);
  }
  // A finger down and up on the middle of the button with this id, where it is drawn.
  bool tap(const std::string& id) {
    KButton* button = KButton::getButtonById(id);
    if (!button || !button->stage()) return false;
    const auto c = button->localToGlobal({button->width() / 2, button->height() / 2});
    loop->stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
    frame();
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
    frame();
    return true;
  }
  // Waits until the button is on the stage, then taps it.
  bool tapWhenThere(const std::string& id, double seconds = 15) {
    if (!runUntil([&] { return testsupport::buttonReady(id); }, seconds)) return false;
    return tap(id);
  }
  // The screen as drawn now (needs a display).
  Shot shot(const std::string& name) {
    Shot s;
    if (!drawn()) return s;
    frame();
    const std::string path = (folder / (name + ".png")).string();
    if (!loop->saveScreenshot(path)) return s;
    s.read(path);
    if (const char* keep = std::getenv("KESTRUN_FLOW_SHOTS")) {
      std::error_code ec;
      std::filesystem::create_directories(keep, ec);
      std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ec);
    }
    return s;
  }
  const std::shared_ptr<PlayerModel>& player() { return ApplicationContext::Instance()->playerModel(); }
  // One race on the random ticket as the race's finish reports it, through
  // the game's own server client: the ticket, the car set for it and the
  // finish in `seconds`. The reply's player becomes the current one; the
  // finish reply, or null when a request failed.
  nlohmann::json raceOnTheServer(const std::string& carDbId, double seconds) {
    ServerAPI* api = ServerAPI::Instance();
    nlohmann::json result;
    bool done = false;
    api->getRandomTicket(
        [&](const nlohmann::json& ticket) {
          const std::string id = ticket.value("_id", "");
          api->setCarForTicket(id, carDbId, {}, [&, id](const nlohmann::json&) {
            api->finishRaceTrack(id, seconds, carDbId, nlohmann::json::object(), [&](const nlohmann::json& reply) {
              ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&reply["player"]));
              result = reply;
              done = true;
            });
          });
        },
        [&](const nlohmann::json&) { done = true; }, true);
    EXPECT_TRUE(runUntil([&] { return done; }, 20)) << "the race's requests got no reply";
    return result;
  }
  // What the server has stored for the own player and a car.
  nlohmann::json serverPlayer(const std::string& id) {
    devserver::Database db((folder / "server" / "kestrun.sqlite").string(), false);
    devserver::Store store(db);
    return store.player(id).value_or(nlohmann::json());
  }
  nlohmann::json serverCar(const std::string& id) {
    devserver::Database db((folder / "server" / "kestrun.sqlite").string(), false);
    devserver::Store store(db);
    return store.car(id).value_or(nlohmann::json());
  }
};

}  // namespace flowtest
