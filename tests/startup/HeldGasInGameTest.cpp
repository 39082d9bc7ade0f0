// Every catalogue car as the seed data describes it, raced in the running
// game with the gas held on the arrow key (no other key) on level road: none
// of them rears up past upright onto its back.
#include <fstream>
#include <numbers>

#include "RaceInGameFixture.h"
#include "PartShape.h"

TEST_F(RaceInGame, EveryCarUnderTwentySecondsOfHeldGasOnLevelRoadNeverTurnsPastUpright) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/cars.json");
  const nlohmann::json cars = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(cars.is_array() && !cars.empty());
  // A track part of nothing but level road, 900 m long.
  auto level = std::make_shared<BuildableTrackPart>();
  level->setId(std::string("levelroad"));
  level->setFriction(2);
  level->setDensity(1);
  level->setTriggerIndex(138);  // its orb and trigger building at its far end, out of the way
  level->setTriggeroffset({0, -1});
  level->setOrbIndex(140);
  level->setOrboffset({6, -14});
  trackcatalogue::PartShape road;
  road.line(1, 0, 900);
  std::vector<Vec2> verts;
  for (const auto& v : road.verts()) verts.push_back({v.x, v.y});
  level->setVerts(verts);
  (*GameContext::Instance()->buildableTrackParts())["levelroad"] = level;
  for (const auto& car : cars) {
    const std::string id = car["carid"];
    enterTestDrive({"levelroad"}, car);
    if (HasFatalFailure()) return;
    platform::KeyboardEvent k;
    k.keyCode = platform::KeyCode::RIGHT;
    loop->stage().injectKey(true, k);
    int racing = 0;
    double worst = 0;
    runUntil([&] { return racing >= 20 * 60 || race()->currentState() == race()->finish(); }, 60,
             [&] {
               if (race()->currentState() != race()->race()) return;
               ++racing;
               // Nose up is a negative angle (y grows downwards); level is 0 on this track.
               const double a =
                   std::remainder(race()->sharedIngameData().carModel->chassisAngle(), 2 * std::numbers::pi);
               worst = std::max(worst, -a);
             });
    loop->stage().injectKey(false, k);
    EXPECT_GE(racing, 20 * 60) << id;
    EXPECT_LT(worst, std::numbers::pi / 2) << id << " reared up " << worst << " rad under held gas";
    std::printf("%s: nose up at most %.2f rad\n", id.c_str(), worst);
    request("gsm_main");
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); }));
  }
}
