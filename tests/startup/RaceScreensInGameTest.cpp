// The race's screens in the running game, reached as a player reaches them:
// what stays on screen after the loading screen's tap, and a track or a car
// that cannot be built.
#include <chrono>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "InGameFixture.h"
#include "statemachines/game/MainState.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "model/BuildableTrackPart.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "platform/log/Log.h"
#include "serverapi/TicketLoader.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "platform/display/Image.h"
#include "platform/display/KeyboardEvent.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/race/CarControlUI.h"

namespace {
class RaceScreens : public InGameFixture {
 protected:
  // Main menu, the race button, the preview, the garage and its start button.
  void enterFromTheMenu() {
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
    ASSERT_TRUE(tapButton("startrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    ASSERT_TRUE(tapButton("selectcar"));
    ASSERT_TRUE(runUntil([&] { return inState("GarageState"); }));
    ASSERT_TRUE(tapButton("finalystartrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RaceState"); }));
  }
  // The log lines of the running game, kept for the checks.
  void keepLog() {
    platform::setLogSink([this](platform::LogLevel, std::string_view text) {
      std::lock_guard<std::mutex> lock(logMutex);
      log.emplace_back(text);
    });
  }
  bool logged(const std::string& part) {
    std::lock_guard<std::mutex> lock(logMutex);
    for (const auto& l : log)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The race left for the main menu, whole: its menu on the screen, nothing of the race left.
  void expectBackInTheMainMenu() {
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 30)) << (game() ? game()->currentName() : "no game");
    EXPECT_TRUE(tapButtonShown("startrace")) << "the main menu's race button";
    EXPECT_FALSE(LoadingWithHintsUI::exists()) << "the loading screen stayed over the menu";
    EXPECT_EQ(CarControlUI::Instance(), nullptr);
    EXPECT_EQ(race(), nullptr);
    for (int i = 0; i < 30; ++i) frame();  // frames go on
  }
  bool tapButtonShown(const std::string& id) {
    return runUntil(
        [&] {
          KButton* b = KButton::getButtonById(id);
          return b && b->stage() && b->visible();
        },
        10);
  }
  std::vector<std::string> log;
  std::mutex logMutex;
  void key(bool down) {
    platform::KeyboardEvent k;
    k.keyCode = platform::KeyCode::RIGHT;
    loop->stage().injectKey(down, k);
  }
};
}  // namespace

// The tap that takes the loading screen away is a touch on the right half,
// so it moved the gas marker (a big green pedal) to the middle of the window;
// driving on with the arrow key then showed it there over the track.
TEST_F(RaceScreens, TheLoadingScreensTapLeavesNoMarkerOverTheTrackWhileTheArrowKeyDrives) {
  startGame(true);
  enterFromTheMenu();
  runUntil([] { return false; }, 1.5);  // the track is built behind the loading screen
  tapAt(480, 400);                      // as the scripted play does: the loading screen's tap to go on
  ASSERT_TRUE(runUntil(
      [&] {
        RaceStateMachine* r = race();
        return r && (r->currentState() == r->rpmGame() || r->currentState() == r->race());
      },
      30));
  ASSERT_NE(CarControlUI::Instance(), nullptr);
  key(true);
  runUntil([] { return false; }, 0.3);  // real time: the input decides on its 16 ms timer
  CarControlUI* input = CarControlUI::Instance();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isAccelerating());
  platform::Image* gas = input->gasMarker();
  ASSERT_NE(gas, nullptr);
  EXPECT_TRUE(gas->visible());
  const platform::Rectangle b = gas->getBounds(nullptr);
  const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
  EXPECT_FALSE(b.x < 0.5 * w && b.x + b.width > 0.5 * w && b.y < 0.6 * h && b.y + b.height > 0.6 * h)
      << "the gas marker lies over the middle of the track: " << b.x << "," << b.y << " " << b.width << "x" << b.height;
  EXPECT_NEAR(gas->x(), w, 1);
  EXPECT_NEAR(gas->y(), h, 1);
  key(false);
  runUntil([] { return false; }, 0.3);
  EXPECT_FALSE(CarControlUI::Instance()->gasMarker()->visible());
}

// Tracks the construction refuses: each race ends with a log line naming
// why, back to the main menu, and the next one goes the same way.
TEST_F(RaceScreens, ATrackThatCannotBeBuiltEndsTheRaceBackInTheMainMenu) {
  keepLog();
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&)> breakPart;
    const char* why;  // in the log
  };
  const std::vector<Case> cases = {
      {"an orb beyond the track's end", [](nlohmann::json& p) { p["orbindex"] = 100000; }, "outside the track"},
      {"a part without its line", [](nlohmann::json& p) { p["verts"] = nlohmann::json::array(); }, ""},
  };
  auto& parts = *GameContext::Instance()->buildableTrackParts();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = "brokenpart" + std::to_string(n++);
    nlohmann::json broken = parts.at("part1")->getAsObject();
    broken["id"] = id;
    c.breakPart(broken);
    parts[id] = std::make_shared<BuildableTrackPart>(broken);
    auto t = serverTicket();
    ASSERT_NE(t, nullptr);
    t->setTrack(std::make_shared<TrackModel>(nlohmann::json{{"_id", id}, {"trackpartids", {"part1", id}}},
                                             GameContext::Instance()));
    {
      std::lock_guard<std::mutex> lock(logMutex);
      log.clear();
    }
    request("gsm_load_track");
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    request("gsm_garage", t);
    ASSERT_TRUE(tapButton("finalystartrace"));
    ASSERT_TRUE(runUntil(
        [&] { return logged("race: the track could not be built; leaving the race") || inState("MainState"); }, 30));
    EXPECT_TRUE(logged("race: the track could not be built; leaving the race"));
    EXPECT_TRUE(logged(c.why));
    expectBackInTheMainMenu();
    // The game layers hold the main menu's own replay and nothing of the
    // refused race: its three track layers over the sky and the grid.
    auto* layers = LayerContext::Instance();
    EXPECT_TRUE(
        runUntil([&] { return game()->main().replay().replay() && layers->layerGame()->numChildren() == 3; }, 30))
        << "the warp or the track stayed: " << layers->layerGame()->numChildren();
    EXPECT_EQ(layers->layerGameBG()->numChildren(), 2);
  }
}

// A car definition the car factory refuses (a turning force below zero),
// raced on the own track's trial (the garage hands its car over as it is).
TEST_F(RaceScreens, ACarThatCannotBeBuiltEndsTheRaceBackInTheMainMenu) {
  keepLog();
  startGame(true);
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto player = ApplicationContext::Instance()->playerModel();
  ASSERT_TRUE(player && !player->carDBIds().empty());
  const std::string carId = player->carDBIds().front();
  auto& cars = GameContext::Instance()->carDefinitions();
  ASSERT_TRUE(cars.count(carId));
  std::ifstream in(std::string(KESTRUN_TEST_DATA_DIR) + "/../../server/data/cars.json");
  ASSERT_TRUE(in) << "the development server's cars";
  const nlohmann::json all = nlohmann::json::parse(in);
  nlohmann::json car = all.at(0);
  car["_id"] = carId;
  car["body"]["rotationforce"] = -5;
  auto def = CarDefinition::fromObject(&car);
  ASSERT_NE(def, nullptr);
  cars[carId] = def;
  // The own track's trial: a ticket without a server id.
  const nlohmann::json ticketJson = {{"trackid", "own"}};
  auto t = std::make_shared<TicketModel>(&ticketJson, GameContext::Instance());
  t->setTrack(std::make_shared<TrackModel>(nlohmann::json{{"_id", "own"}, {"trackpartids", {"part1", "part1"}}},
                                           GameContext::Instance()));
  request("gsm_load_track");
  ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
  request("gsm_garage", t);
  ASSERT_TRUE(inState("GarageState"));
  ASSERT_TRUE(tapButton("finalystartrace"));
  ASSERT_TRUE(runUntil([&] { return logged("race: the car cannot be built; leaving the race"); }, 30));
  EXPECT_TRUE(logged("rotation force outside"));
  expectBackInTheMainMenu();
}
