// Every catalogue car at every upgrade step the garage sells, its record as
// the local server makes it (bought and upgraded by a player of the game's
// own server), raced in the running game with the gas held on the arrow key
// (no other key) on level road: none of them rears up past upright onto its
// back.
#include <fstream>
#include <numbers>

#include "RaceInGameFixture.h"
#include "PartShape.h"

namespace {

using nlohmann::json;

// A player of the local server outside the game, who buys and upgrades cars
// through the same operations as the garage.
class ServerGarage {
 public:
  explicit ServerGarage(devserver::GameServer& s) : _s(s) {
    const json reg = parse(_s.registerAccount(json{{"password", "muvo"}, {"clientversion", 3}}.dump()).body);
    const json login = parse(_s.login(json{{"password", reg.value("password", "")}, {"clientversion", 3}}.dump()).body);
    _sid = login.value("sessionid", "");
    // Money and levels enough for every car and every step.
    for (int i = 0; i < 60; ++i) op("cheat");
  }
  json op(const std::string& name, json body = json::object()) {
    body["clientversion"] = 3;
    return parse(_s.playerOp(_sid, name, body.dump()).body);
  }
  // The player's car of that catalogue id, bought when it has none.
  std::string car(const std::string& carId) { return op("buycar", {{"id", carId}}).value("id", ""); }
  json upgrade(const std::string& dbId, const std::string& part) {
    return op("upgradecarpart", {{"cardbid", dbId}, {"upgradepart", part}});
  }
  json record(const std::string& dbId) { return op("getcar", {{"id", dbId}}); }

 private:
  static json parse(const std::string& text) { return json::parse(text, nullptr, false); }
  devserver::GameServer& _s;
  std::string _sid;
};

int levelOf(const json& car, const std::string& part) {
  const json& p = part == "tire" ? car["tires"][0] : car[part];
  return p.value("level", 1);
}
int maxLevelOf(const json& car, const std::string& part) {
  const json& p = part == "tire" ? car["tires"][0] : car[part];
  return p.value("maxlevel", 1);
}

struct Step {
  std::string name;  // "level 1", "engine 3", "top"
  json record;
};

// Level 1; each level of body, engine and tires with the other two at level 1
// (one player per part, stepping it up to its top); every part at its top.
std::vector<Step> everyStep(devserver::GameServer& server, const std::string& carId) {
  std::vector<Step> out;
  ServerGarage top(server);
  const std::string topId = top.car(carId);
  const json first = top.record(topId);
  EXPECT_EQ(first.value("carid", ""), carId);
  out.push_back({"level 1", first});
  for (const std::string part : {"body", "engine", "tire"}) {
    ServerGarage one(server);
    const std::string id = one.car(carId);
    for (int level = 2; level <= maxLevelOf(first, part); ++level) {
      const json car = one.upgrade(id, part);
      EXPECT_EQ(levelOf(car, part), level) << carId << " " << part;
      out.push_back({part + " " + std::to_string(level), one.record(id)});
    }
    for (int i = 1; i < maxLevelOf(first, part); ++i) top.upgrade(topId, part);
  }
  const json full = top.record(topId);
  for (const std::string part : {"body", "engine", "tire"})
    EXPECT_EQ(levelOf(full, part), maxLevelOf(full, part)) << carId << " " << part;
  out.push_back({"top", full});
  return out;
}

}  // namespace

TEST_F(RaceInGame, EveryCarUnderTwentySecondsOfHeldGasOnLevelRoadNeverTurnsPastUpright) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/cars.json");
  const json cars = json::parse(in, nullptr, false);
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
  for (const auto& catalogueCar : cars) {
    const std::string id = catalogueCar["carid"];
    for (const Step& step : everyStep(*server, id)) {
      SCOPED_TRACE(id + " at " + step.name);
      enterTestDrive({"levelroad"}, step.record);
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
      EXPECT_GE(racing, 20 * 60);
      EXPECT_LT(worst, std::numbers::pi / 2) << "reared up " << worst << " rad under held gas";
      std::printf("%s at %s: nose up at most %.2f rad\n", id.c_str(), step.name.c_str(), worst);
      request("gsm_main");
      ASSERT_TRUE(runUntil([&] { return inState("MainState"); }));
    }
  }
}
