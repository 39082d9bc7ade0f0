// The race-in-the-running-game fixture: a ticket's way into the race as a
// player takes it, a driver on the arrow keys, and the camera and occlusion
// checks of every racing frame.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "InGameFixture.h"
#include "RaceDriver.h"
#include "camera/CameraView.h"
#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/utils/LocalDatabase.h"
#include "model/PlayerModel.h"
#include "controller/view/IRaceCinema.h"
#include "core/logging/Logger.h"
#include "model/BuildableTrackPart.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "core/utils/TrackData.h"
#include "model/GadgetData.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "platform/display/KeyboardEvent.h"
#include "serverapi/TicketLoader.h"
#include "tutorial/TutorialContext.h"
#include "tutorial/TutorialModel.h"
#include "statemachines/race/RaceStateMachine.h"
#include "ui/race/CarControlUI.h"
#include "ui/stateui/GarageUI.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "view/racetrack/clips/DebrisAni.h"
#include "view/racetrack/clips/ResourceBuildingAni.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/BasicRaceTrackView.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/TrackReplay.h"
#include "view/background/LoadingWarp.h"
#include "controller/RaceTrackReplayController.h"
#include "context/PhysicsContext.h"
#include "context/GameContext.h"
#include <box2d/box2d.h>

// Every catalogue part as often as a track may hold it.
inline std::shared_ptr<TrackModel> longestLegalTrack() {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& [partId, part] : *GameContext::Instance()->buildableTrackParts())
    for (int i = 0; i < part->maxAmount(); ++i) ids.push_back(partId);
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "longest"}, {"trackpartids", ids}},
                                      GameContext::Instance());
}

// The same parts taken in turns, one of each kind that has copies left per
// round (in id order), so that no kind follows itself until the rarer ones
// are used up.
inline std::shared_ptr<TrackModel> longestLegalTrackInTurns() {
  std::map<std::string, int> left;
  for (const auto& [partId, part] : *GameContext::Instance()->buildableTrackParts()) left[partId] = part->maxAmount();
  nlohmann::json ids = nlohmann::json::array();
  for (bool any = true; any;) {
    any = false;
    for (auto& [partId, count] : left)
      if (count > 0) {
        ids.push_back(partId);
        --count;
        any = true;
      }
  }
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "longest"}, {"trackpartids", ids}},
                                      GameContext::Instance());
}

inline std::shared_ptr<TrackModel> trackOf(const std::vector<std::string>& parts) {
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "short"}, {"trackpartids", parts}},
                                      GameContext::Instance());
}

class RaceInGame : public InGameFixture {
 protected:
  // The driver judges the air by the wheels' contacts instead of the car
  // view's tire state, so that a wheelie on the ground is not leaned back
  // with the brake (which costs the speed that loops and jumps need).
  bool airByContacts = false;
  // The items a finish in time may win, by item id with their chance (0 to
  // 1), in a copy of the seed data with every other prize off. Unset: the
  // sources' seed, whose prizes are drawn as a player meets them.
  std::optional<std::map<std::string, double>> itemPrizes;
  std::filesystem::path prizeSeed;  // that copy, removed after the test
  void makePrizeSeed() {
    std::random_device rd;
    prizeSeed = std::filesystem::temp_directory_path() / ("kestrun_seed_" + std::to_string(rd()));
    std::filesystem::create_directories(prizeSeed);
    for (const auto& f : std::filesystem::directory_iterator(KESTRUN_SERVER_SEED_DIR))
      std::filesystem::copy_file(f.path(), prizeSeed / f.path().filename());
    nlohmann::json items = nlohmann::json::parse(std::ifstream(prizeSeed / "items.json"));
    for (auto& item : items) {
      // The fight drone's chance is the client's roll at the start, no prize.
      if (item.value("subtype", "") == "fightdrone") continue;
      const auto prize = itemPrizes->find(item.value("tid", ""));
      item["winningchance"] = prize != itemPrizes->end() ? prize->second : 0.0;
    }
    std::ofstream(prizeSeed / "items.json") << items.dump(1);
    seedDir = prizeSeed.string();
  }
  void TearDown() override {
    InGameFixture::TearDown();
    std::error_code ec;
    if (!prizeSeed.empty()) std::filesystem::remove_all(prizeSeed, ec);
  }
  // The game up to its main menu, set for races that play the same in every
  // run: fast frames on the frame clock, the driver judging the air by the
  // wheels' contacts, and no item prize drawn at a finish unless the test
  // names one (a money token won would pay the next finish double instead
  // of the bonus video).
  void startRepeatableGame() {
    airByContacts = true;
    if (!itemPrizes) itemPrizes.emplace();
    makePrizeSeed();
    startGame(true);
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  }
  // A tutorial sequence marked done for the player, as finishing it records it.
  void finishTutorialSequence(const std::string& id) {
    auto player = ApplicationContext::Instance()->playerModel();
    ASSERT_TRUE(player && player->id());
    player->finishedTutorialIds().push_back(id);
    LocalDatabase::Instance()->setValue(*player->id() + id, "1");
  }
  // A server ticket with the player's first car; the track replaced when given.
  std::shared_ptr<TicketModel> ticket(std::shared_ptr<TrackModel> track = nullptr) {
    auto t = serverTicket();
    if (!t) return nullptr;
    auto& cars = GameContext::Instance()->carDefinitions();
    EXPECT_FALSE(cars.empty());
    if (!cars.empty()) t->setCarDef(cars.begin()->second);
    if (track) t->setTrack(std::move(track));
    return t;
  }
  // The player's way in: the ticket's preview, the garage, its start
  // button, then a tap on the loading screen once the track is built.
  // With a car id, the garage buys that car from the shop's car tab first
  // and races it.
  void enterRace(std::shared_ptr<TicketModel> t, const std::string& buyCar = "") {
    request("gsm_load_track");
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    request("gsm_garage", t);
    ASSERT_TRUE(inState("GarageState"));
    if (!buyCar.empty()) {
      ASSERT_TRUE(tapButton("goshopbuycars"));
      ASSERT_TRUE(tapButton("buycar." + buyCar));
      ASSERT_TRUE(runUntil([&] {
        GarageUI* g = GarageUI::instance();
        return g && g->lastCar() && g->lastCar()->carId().value_or("") == buyCar;
      })) << "the garage did not take the bought car";
      // The celebration closes on a tap, the shop with the top bar's back.
      runUntil([] { return false; }, 1.5);
      tapAt(480, 320);
      const auto noOverlay = [] {
        const auto& overlay = LayerContext::Instance()->getCurrentOverlay();
        return overlay == nullptr || overlay->parent() == nullptr;
      };
      if (!runUntil(noOverlay, 2)) {
        ASSERT_TRUE(tapButton("backbutton"));
        ASSERT_TRUE(runUntil(noOverlay, 3)) << "an overlay stays over the garage";
      }
      ASSERT_TRUE(inState("GarageState"));
    }
    ASSERT_TRUE(tapButton("finalystartrace"));
    ASSERT_TRUE(runUntil([&] { return inState("RaceState"); }));
    // Race as a player before the "quests" sequence: a car on its roof is put back
    // on its wheels at once instead of offering the rescue popups.
    if (auto player = ApplicationContext::Instance()->playerModel()) {
      auto& ids = player->finishedTutorialIds();
      ids.erase(std::remove(ids.begin(), ids.end(), "quests"), ids.end());
      if (player->id()) LocalDatabase::Instance()->setValue(*player->id() + "quests", std::nullopt);
    }
    // The tap on the loading screen is offered only after "quests": the
    // race goes on by itself once the track is built, the screen gone.
    ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->rpmGame(); }, 60));
    EXPECT_FALSE(LoadingWithHintsUI::exists());
  }
  // A race of a car as the seed data describes it on a track of the given
  // parts, booked nowhere, as the own track's test drive (the track under the
  // player's own id): the preview, the garage, the start, up to the lights.
  void enterTestDrive(const nlohmann::json& parts, const nlohmann::json& carRecord) {
    auto t = std::make_shared<TicketModel>();
    const auto& me = ApplicationContext::Instance()->playerModel();
    ASSERT_NE(me, nullptr);
    t->setTrack(std::make_shared<TrackModel>(
        nlohmann::json{{"_id", me->trackId().value_or("")}, {"owner", me->id().value_or("")}, {"trackpartids", parts}},
        GameContext::Instance()));
    t->setCarDef(CarDefinition::fromObject(&carRecord));
    request("gsm_load_track");
    ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
    request("gsm_garage", t);
    ASSERT_TRUE(inState("GarageState"));
    auto handOver = std::make_shared<RacingStateData>();
    handOver->ticket = t;
    request("gsm_race", handOver);
    ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->rpmGame(); }, 60));
  }
  // The game's race driver holding gas, in the air leaning the car back
  // level with the other control so that it lands on its wheels (the brake
  // while the nose points up). press(gas, brake).
  std::function<void()> driver(std::function<void(bool, bool)> press) {
    RaceDriver::Options o;
    o.heldGas = true;
    o.airByContacts = airByContacts;
    auto d = std::make_shared<RaceDriver>(std::move(press), o);
    return [this, d] { d->drive(race()); };
  }
  // Checks every racing frame: the car's screen position inside the window,
  // and the centre layer drawing only what lies near it.
  struct FrameChecks {
    int racingFrames = 0, carOutside = 0, maxShown = 0, shownFarAway = 0, rescues = 0;
    double lastCarX = 0;
    int settling = 0;
    bool finished = false;
  };
  // The driver on the arrow keys: right for gas, left for the brake.
  struct HeldKeys {
    bool gas = false, brake = false;
  };
  std::function<void()> arrowKeys(HeldKeys& held) {
    return driver([this, &held](bool gas, bool brake) {
      platform::KeyboardEvent k;
      if (gas != held.gas) {
        k.keyCode = platform::KeyCode::RIGHT;
        loop->stage().injectKey(gas, k);
        held.gas = gas;
      }
      if (brake != held.brake) {
        k.keyCode = platform::KeyCode::LEFT;
        loop->stage().injectKey(brake, k);
        held.brake = brake;
      }
    });
  }
  // Lets go of the arrow keys the driver holds.
  void releaseKeys(HeldKeys& held) {
    platform::KeyboardEvent k;
    k.keyCode = platform::KeyCode::RIGHT;
    if (held.gas) loop->stage().injectKey(false, k);
    k.keyCode = platform::KeyCode::LEFT;
    if (held.brake) loop->stage().injectKey(false, k);
    held = {};
  }
  // After the winning animation the game offers a video for the ad bonus:
  // declined, the finish is reported, the results show, and their button
  // leaves the race for the main menu.
  void leaveFinishedRace() {
    ASSERT_TRUE(tapButton("watchad.close", 30));
    ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->results(); }, 30));
    ASSERT_TRUE(tapButton("racefinished.continue", 30));
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 20)) << (game() ? game()->currentName() : "-");
  }
  std::function<void()> checker(FrameChecks& f) {
    return [this, &f] {
      RaceStateMachine* r = race();
      if (!r) return;
      if (r->currentState() == r->finish() || r->currentState() == r->results()) f.finished = true;
      if (r->currentState() != r->race()) return;
      RaceTrackCinema* rc = cinema();
      auto* car = dynamic_cast<CarView*>(r->sharedIngameData().carModel->carView());
      ASSERT_NE(car, nullptr);
      const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
      const StagePoint p = car->bodyView().globalPosition();
      ++f.racingFrames;
      // A rescue puts the car back at once; the occlusion pass of the next
      // frame runs before the camera has caught up, so that frame is not judged.
      const double carX = car->bodyView().x();
      if (f.racingFrames > 1 && std::abs(carX - f.lastCarX) > 60) {
        ++f.rescues;
        f.settling = 2;
      }
      f.lastCarX = carX;
      if (f.settling > 0) {
        --f.settling;
        return;
      }
      if (p.x < 0 || p.x > w || p.y < 0 || p.y > h) ++f.carOutside;
      // The occluder shows the cells from one left of the window to two past
      // its right edge, counted from the layer's origin, and a picture is
      // filed in every cell it touches (rounded out): up to four cells either side.
      const double margin = 4 * w / 4 * rc->camera()->scale();
      int shown = 0;
      for (const auto& child : rc->trackView()->occludedCenter()->children()) {
        if (!child->visible()) continue;
        const platform::Rectangle b = child->getBounds(nullptr);
        if (b.width <= 0 || b.height <= 0) continue;  // draws nothing (the hide gadget's probes)
        ++shown;
        // A destroyed building's clip and its debris keep themselves shown until they go.
        const bool building = dynamic_cast<DebrisAni*>(child.get()) || dynamic_cast<ResourceBuildingAni*>(child.get());
        if (!building && (b.x + b.width < -margin || b.x > w + margin)) ++f.shownFarAway;
      }
      f.maxShown = std::max(f.maxShown, shown);
    };
  }
  // Races with the driver and the per-frame checks until the finish or more
  // than maxFrames racing frames (false: the race did not get that far, as
  // when a popup holds it); furthest: the car body's furthest x in metres.
  bool raceToTheFinish(const std::function<void()>& keys, FrameChecks& f, int maxFrames, double& furthest) {
    auto check = checker(f);
    // The frames before the lights and those a rescue stands still on come on top.
    const double seconds = maxFrames / 60.0 + 120;
    return runUntil([&] { return f.finished || f.racingFrames > maxFrames; }, seconds,
                    [&] {
                      keys();
                      check();
                      if (RaceStateMachine* r = race();
                          r && r->sharedIngameData().carModel && r->sharedIngameData().carModel->carBody())
                        furthest = std::max(
                            furthest, static_cast<double>(r->sharedIngameData().carModel->carBody()->GetPosition().x));
                    });
  }
};
