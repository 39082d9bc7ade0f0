// Pictures of the race presentation taken from the running game's window
// (GL, under Xvfb) and checked pixel by pixel: the loading warp over a track
// being built, the race on a track with every part of the catalogue (so
// every surface type and gadget kind), and a replay behind the main menu.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "InGameFixture.h"
#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "model/BuildableTrackPart.h"
#include "model/GadgetData.h"
#include "model/TrackSegmentDefinition.h"
#include "core/utils/TrackData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarModel.h"
#include "platform/display/KeyboardEvent.h"
#include "support/Picture.h"
#include "serverapi/TicketLoader.h"
#include "statemachines/race/RaceStateMachine.h"
#include "view/background/LoadingWarp.h"
#include "controller/RaceTrackReplayController.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/RaceTrackCinema.h"
#include "view/racetrack/TrackReplay.h"

namespace {
using testsupport::Picture;

int brightness(const std::uint8_t* p) { return p[0] + p[1] + p[2]; }
bool skyish(const std::uint8_t* p) { return p[2] > 150 && p[2] >= p[0] + 20 && brightness(p) > 300; }

// The median brightness of a row's pixels between x0 and x1 (fractions).
int rowBrightness(const Picture& pic, int y, double x0, double x1) {
  std::vector<int> v;
  for (int x = static_cast<int>(x0 * pic.w); x < static_cast<int>(x1 * pic.w); ++x)
    v.push_back(brightness(&pic.px[pic.index(x, y)]));
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

class RaceScreenshots : public InGameFixture {
 protected:
  bool shoot(const char* name, Picture& pic) {
    frame();
    // KESTRUN_KEEP_SHOTS names a folder to keep the pictures in, to look at them.
    const char* keep = std::getenv("KESTRUN_KEEP_SHOTS");
    const std::string path = ((keep ? std::filesystem::path(keep) : folder) / name).string();
    return loop->saveScreenshot(path) && pic.read(path);
  }
  std::shared_ptr<TicketModel> ticketOn(std::shared_ptr<TrackModel> track) {
    auto t = serverTicket();
    if (!t) return nullptr;
    auto& cars = GameContext::Instance()->carDefinitions();
    if (!cars.empty()) t->setCarDef(cars.begin()->second);
    t->setTrack(std::move(track));
    return t;
  }
};

// Every catalogue part once.
std::shared_ptr<TrackModel> everyPartTrack() {
  nlohmann::json ids = nlohmann::json::array();
  for (const auto& [partId, part] : *GameContext::Instance()->buildableTrackParts()) ids.push_back(partId);
  return std::make_shared<TrackModel>(nlohmann::json{{"_id", "everypart"}, {"trackpartids", ids}},
                                      GameContext::Instance());
}
}  // namespace

TEST_F(RaceScreenshots, TheWarpWhileTheTrackIsBuiltThenTheRaceWithTheCarOverTheSkyAndTheFloor) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startGame(false);
  if (loop->headless()) GTEST_SKIP() << "no GL window here";
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  auto track = everyPartTrack();
  // Every surface type the server sent lies somewhere on it.
  std::set<std::string> surfaces;
  for (int i = 0; i < track->trackData()->detailSegmentCount(); ++i)
    surfaces.insert(track->trackData()->getVertType(i));
  const auto& types = GameContext::Instance()->trackTypes();
  ASSERT_FALSE(types.empty());
  for (const auto& type : types)
    if (type && type->type()) {
      EXPECT_TRUE(surfaces.count(*type->type())) << *type->type();
    }
  std::set<std::string> gadgetKinds;
  for (const GadgetData* g : track->trackData()->gadgetData())
    if (g && g->id()) gadgetKinds.insert(*g->id());
  EXPECT_GE(gadgetKinds.size(), 8u);
  auto t = ticketOn(track);
  ASSERT_NE(t, nullptr);
  request("gsm_load_track");
  ASSERT_TRUE(runUntil([&] { return inState("RacePreviewState"); }));
  request("gsm_garage", t);
  ASSERT_TRUE(tapButton("finalystartrace"));
  ASSERT_TRUE(runUntil([&] { return cinema() != nullptr; }));

  // The warp: the whole game layer covered by the scrolling sky layers.
  RaceTrackCinema* c = cinema();
  auto& layer = *LayerContext::Instance()->layerGame();
  ASSERT_TRUE(runUntil([&] { return layer.numChildren() > 0; }, 5));
  ASSERT_NE(dynamic_cast<LoadingWarp*>(layer.getChildAt(-1).get()), nullptr);
  Picture warp;
  ASSERT_TRUE(shoot("warp.png", warp));
  if (!c->built()) {
    // The loading screen lies over the warp: take the layers above the game's away for the picture.
    LayerContext* l = LayerContext::Instance();
    for (auto* over : {l->layerUI().get(), l->layerOverlay().get(), l->layerTutorial().get()}) over->setVisible(false);
    ASSERT_TRUE(shoot("warp.png", warp));
    for (auto* over : {l->layerUI().get(), l->layerOverlay().get(), l->layerTutorial().get()}) over->setVisible(true);
    // Three sky layers added over each other: light, blue-white, over the whole window.
    auto lit = [](const std::uint8_t* p) { return brightness(p) > 550 && p[2] >= p[0]; };
    EXPECT_GT(warp.share(0, 0, 1, 1, lit), 0.9) << "the warp over the whole window";
    EXPECT_GT(warp.share(0, 0, 1, 0.1, [](const std::uint8_t* p) { return p[2] > p[0] + 20; }), 0.05)
        << "the sky's blue in the warp";
    EXPECT_GE(warp.distinctColours(), 3) << warp.distinctColours();
  }

  // Gas for a few seconds of racing.
  ASSERT_TRUE(runUntil(
      [&] {
        return race() && (race()->currentState() == race()->rpmGame() || race()->currentState() == race()->race());
      },
      60));
  platform::KeyboardEvent k;
  k.keyCode = platform::KeyCode::RIGHT;
  loop->stage().injectKey(true, k);
  int racing = 0;
  // A second: the starter car is still on the level start, the first ramp
  // and its coins out of the window's upper right (the camera may settle by
  // a pixel or two between the two pictures, which edges there would show).
  runUntil([&] { return racing >= 60; }, 40,
           [&] {
             if (race()->currentState() == race()->race()) ++racing;
           });
  ASSERT_GE(racing, 60);
  EXPECT_TRUE(c->built());

  Picture shot, noCar;
  ASSERT_TRUE(shoot("race.png", shot));
  EXPECT_GT(shot.distinctColours(), 20);
  // The car where the camera puts it: its pictures make the difference
  // between the window with and without it, and nowhere else.
  auto* car = dynamic_cast<CarView*>(race()->sharedIngameData().carModel->carView());
  ASSERT_NE(car, nullptr);
  const StagePoint at = car->bodyView().globalPosition();
  const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
  ASSERT_GT(at.x, 0.05 * w);
  ASSERT_LT(at.x, 0.6 * w);
  car->bodyViewDisplay()->setVisible(false);
  // Only the render pass (the game layer's renderer draws its picture
  // there), no frame: the world stands still between the two pictures.
  loop->stage().dispatchRender();
  const std::string path = (folder / "nocar.png").string();
  ASSERT_TRUE(loop->saveScreenshot(path) && noCar.read(path));
  car->bodyViewDisplay()->setVisible(true);
  const double cx = at.x / w, cy = at.y / h;
  EXPECT_GT(shot.differsFrom(noCar, cx - 0.03, cy - 0.04, cx + 0.03, cy + 0.02), 0.3)
      << "the car at " << at.x << "," << at.y;
  EXPECT_LT(shot.differsFrom(noCar, 0.7, 0.15, 1.0, 0.5), 0.02) << "far from the car";

  // The sky: one band lit downwards from its top, no tile seams down the window.
  // Between the HUD and the track, at the left of the car.
  EXPECT_GT(shot.share(0.0, 0.12, 0.12, 0.45, skyish), 0.6);
  int worstDrop = 0;
  const int top = static_cast<int>(0.12 * shot.h), bottom = static_cast<int>(0.45 * shot.h);
  for (int y = top; y + 4 < bottom; y += 2)
    worstDrop = std::max(worstDrop, rowBrightness(shot, y, 0.0, 0.12) - rowBrightness(shot, y + 4, 0.0, 0.12));
  EXPECT_LT(worstDrop, 120) << "a light row over a dark one: the sky's tiles repeat down the window";
  loop->stage().injectKey(false, k);
}

TEST_F(RaceScreenshots, AReplayBehindTheMainMenuShowsTheTrackOverTheSkyAndTheGridFloor) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startGame(false);
  if (loop->headless()) GTEST_SKIP() << "no GL window here";
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); })) << machine->currentName();
  PhysicsContext* physics = PhysicsContext::Instance();
  if (physics->isRunning()) physics->stopPhysics();
  auto track = std::make_shared<TrackModel>(
      nlohmann::json{{"_id", "short"}, {"trackpartids", {"part1", "part10", "part1"}}}, GameContext::Instance());
  const double w = LayerContext::WINDOW_WIDTH, h = LayerContext::WINDOW_HEIGHT;
  auto replay = TrackReplay::create(track, 0.5 * w, 0.5 * h, 0.4);
  ASSERT_NE(replay, nullptr);
  ASSERT_TRUE(runUntil([&] { return replay->isRunning(); }, 20));
  // The warp's fade: until it has left the game layer (the track's three layers stay).
  auto& layer = *LayerContext::Instance()->layerGame();
  ASSERT_TRUE(runUntil(
      [&] {
        for (const auto& c : layer.children())
          if (dynamic_cast<LoadingWarp*>(c.get())) return false;
        return true;
      },
      30));
  // The main menu's fade from black (1.3 s) has ended; a replay needs no
  // warp, so nothing else stood in front of its sky meanwhile.
  for (int i = 0; i < 90; ++i) frame();
  LayerContext::Instance()->layerUI()->setVisible(false);  // the menu's buttons
  Picture shot;
  ASSERT_TRUE(shoot("replay.png", shot));
  EXPECT_GT(shot.distinctColours(), 12);
  EXPECT_GT(shot.share(0.0, 0.02, 1.0, 0.2, skyish), 0.7) << "the sky at the top";
  // The grid's floor fills the bottom where the track does not lie: dark blue with light lines.
  auto floor = [](const std::uint8_t* p) { return p[2] > p[0] + 30 && p[2] > 60 && brightness(p) < 420; };
  EXPECT_GT(shot.share(0.0, 0.85, 1.0, 1.0, floor) +
                shot.share(0.0, 0.85, 1.0, 1.0,
                           [](const std::uint8_t* p) {
                             return std::abs(p[0] - p[1]) < 30 && std::abs(p[1] - p[2]) < 30;  // the track's grey fill
                           }),
            0.8)
      << "the bottom is neither floor nor track";
  EXPECT_LT(shot.share(0.0, 0.85, 1.0, 1.0, skyish), 0.1) << "the sky shows under the floor";
  replay.reset();
}
