/*
 * Builds the world a shop test needs without a running game loop or server: singletons are created
 * in dependency order, filled from the server's JSON files, and torn down again after each test.
 * Time stands still until advanceMs moves clock, timers, tweens and the update cycle together.
 * Input goes through the stage, so taps and keys take the route of real ones. Tests usually
 * replace the default player with setPlayer, then alternate input and advanceMs.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "GameSeams.h"
#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/localisation/LocaProvider.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/renderer/BaseRenderer.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "textures/TextureProvider.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/stateui/StateHud.h"

namespace shoptest {

// Goes up two levels from the test data folder: /r/tests/data leads to /r/server/data.
inline std::filesystem::path serverData() {
  return std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "server" / "data";
}

// A missing or malformed file makes parse throw, which fails the test at once instead of leaving
// an empty catalogue.
inline nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

// The development server's catalogue (cars, items, rules), the generated
// English texts, the HUD and the popups on a 960 x 540 stage, on virtual
// time: tweens, timers and the update cycle move when the test says so.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextureProvider::Instance()) TextureProvider::init({}, TextureProvider::defaultFolder(), 1);
    // Switched on before any context is built, so that everything created from here on reads the
    // virtual clock.
    platform::Clock::useVirtualTime(true);
    platform::TimerScheduler::instance().clearAll();
    platform::Files::setApplicationFolder(KESTRUN_ASSET_DIR);
    LayerContext::setWindowSize(960, 540);
    stage = std::make_shared<platform::Stage>(960, 540);
    makeContexts(stage.get());
  }
  // Takes the root as a parameter, so the same contexts can be built on another container than the
  // fixture's stage.
  void makeContexts(platform::DisplayObjectContainer* root) {
    ApplicationContext::init(root);
    LayerContext::init(root);
    layers = LayerContext::Instance();
    LocaProvider::destroyForTests();
    LocaProvider::init();
    bool loaded = false;
    LocaProvider::Instance()->loadForDeviceLanguage("en", [&](bool ok) { loaded = ok; });
    // The load reports through its callback, so time is moved a little before the result is
    // checked. The lambda refers to a local of this function.
    advanceMs(10);
    EXPECT_TRUE(loaded);
    GameContext::destroyForTests();
    GameContext::init();
    auto* ctx = GameContext::Instance();
    ctx->setGameRules(std::make_shared<GameRules>(readJson(serverData() / "rules.json")));
    ctx->setAvailableItems(std::make_shared<ItemCollection>(readJson(serverData() / "items.json")));
    for (const auto& c : readJson(serverData() / "cars.json")) {
      auto car = std::make_shared<CarDefinition>();
      car->initFromObject(&c);
      ctx->availableCarDefinitions()[c.value("carid", "")] = car;
    }
    // Default player: 2500 of currencyA, no currencyB, 30 premium, level 1 and no cars. It needs
    // both contexts above, and is set before the HUD is created.
    setPlayer(2500, 0, 30, 1);
    PlayerHUD::create();
    GameSeams::installPopups();
    // The back key reaches the HUD through its seam, as the game wires it.
    AndroidBackButtonHandler::pressHudBackButton = [] { return StateHud::pressBackButton(); };
  }
  void TearDown() override {
    GameSeams::uninstall();
    PlayerHUD::destroyForTests();
    GameContext::destroyForTests();
    LayerContext::destroyForTests();
    ApplicationContext::destroyForTests();
    LocaProvider::destroyForTests();
    BaseRenderer::setRenderEventSource(nullptr);
    platform::TweenManager::instance().clear();
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
    GlobalEventDispatcher::Instance().removeAllEventListeners();
  }
  // The own player with these holdings and level, owning the listed cars
  // (catalogue ids; each gets an own copy with db id "db-" + id).
  void setPlayer(double a, double b, double premium, int level, const std::vector<std::string>& cars = {},
                 nlohmann::json inventory = nlohmann::json::array()) {
    nlohmann::json ids = nlohmann::json::array();
    auto* ctx = GameContext::Instance();
    for (const auto& id : cars) {
      nlohmann::json c;
      // An id missing from the catalogue leaves c null; the assignment below then turns it into an
      // object holding nothing but its db id.
      for (const auto& def : readJson(serverData() / "cars.json"))
        if (def.value("carid", "") == id) c = def;
      c["id"] = "db-" + id;
      auto own = std::make_shared<CarDefinition>();
      own->initFromObject(&c);
      // Entries are only added: cars of an earlier call stay in this map, while the new player's
      // cardbids list just the cars of this call.
      ctx->carDefinitions()["db-" + id] = own;
      ids.push_back("db-" + id);
    }
    nlohmann::json p = {{"_id", "pRita"},
                        {"playername", "Rita"},
                        {"level", level},
                        {"racetrackid", "t1"},
                        {"cardbids", ids},
                        {"inventory", inventory},
                        {"resources", {{"currencyA", a}, {"currencyB", b}, {"premium", premium}}}};
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(p));
  }
  void advanceMs(double ms, double stepMs = 1) {
    // Runs whole steps, so 10 ms in steps of 4 moves 12. The small tolerance absorbs rounding: ten
    // additions of 0.1 stay just under 1 and would otherwise cause an eleventh step.
    for (double t = 0; t < ms - 1e-9; t += stepMs) {
      // The clock moves first so that the timers polled next see the new time. Tweens take
      // seconds, hence the division.
      platform::Clock::advance(stepMs);
      platform::TimerScheduler::instance().poll();
      platform::TweenManager::instance().advance(stepMs / 1000);
      if (ApplicationContext::Instance()) ApplicationContext::Instance()->runUpdateCycle();
    }
  }
  void pressKey(int code, bool shift = false) {
    platform::KeyboardEvent key;
    key.keyCode = code;
    key.shiftKey = shift;
    stage->injectKey(true, key);
  }
  void pressBackKey() { pressKey(AndroidBackButtonHandler::BACK_KEY_CODE); }
  void type(const std::string& text) { stage->injectText(text); }
  // Both phases carry the same touch id and no time passes between them; call advanceMs afterwards
  // for anything the tap starts.
  void tap(float x, float y) {
    stage->injectTouch(1, platform::TouchPhase::Began, x, y);
    stage->injectTouch(1, platform::TouchPhase::Ended, x, y);
  }
  // The bounds are used directly as stage coordinates: a box at 100, 40 sized 200 x 60 is tapped
  // at 200, 70.
  void tapCentre(const platform::DisplayObject& o) {
    const auto b = o.getBounds(nullptr);
    tap(b.x + b.width / 2, b.y + b.height / 2);
  }

  // Owns the stage whose raw pointer the contexts receive; it outlives them, since TearDown
  // destroys them before the fixture's members go.
  std::shared_ptr<platform::Stage> stage;
  // Borrowed from the singleton and fetched anew by each makeContexts call; not for use after
  // TearDown.
  LayerContext* layers = nullptr;
};

}  // namespace shoptest
