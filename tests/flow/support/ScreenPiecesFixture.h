/*
 * Car records start as JSON, are parsed into the GameContext car table, and are then owned by a
 * player who becomes the current one. carJson supplies the records, ownPlayer does the parsing and
 * lists their database ids in the player, and car reads an entry back by the same id. The table is
 * reached through the GameContext that SetUp creates and TearDown destroys, so the last two belong
 * inside a test's body.
 */
#pragma once
// The menu screens' pieces on a 960 x 540 stage with the layers, the game
// data and an own player, on virtual time; no server.
#include <memory>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"
#include "screens/support/ScreensFixture.h"

namespace flowtest {

// Body, engine and tires are copies of one part at level 1 of 5. With racesLeft 2 the car has 2 of
// its 5 races left; the default 5 means none are used up.
inline nlohmann::json carJson(const std::string& dbId, const std::string& carId, int racesLeft = 5) {
  nlohmann::json part = {{"type", "body"},
                         {"level", 1},
                         {"maxlevel", 5},
                         {"gfxpath", "car_rookie"},
                         {"upgradecost", {{"currencyA", 100}, {"currencyB", 0}, {"premium", 0}}}};
  nlohmann::json engine = part;
  engine["type"] = "engine";
  nlohmann::json tire = part;
  tire["type"] = "tire";
  tire["gfxpath"] = "tire_rookie";
  // The two tires become a JSON array: nlohmann makes an object only from a list of pairs that
  // start with a string.
  return {{"_id", dbId},
          {"carid", carId},
          {"locakey", "car." + carId},
          {"racesuntilmaintenance", racesLeft},
          {"maxracesuntilmaintenance", 5},
          {"body", part},
          {"engine", engine},
          {"tires", {tire, tire}}};
}

class ScreenPieces : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    GameContext::init();
  }
  void TearDown() override {
    GameContext::destroyForTests();
    ScreensTest::TearDown();
  }
  // An own player with these cars in the car table.
  void ownPlayer(const std::vector<nlohmann::json>& cars, const std::string& nextTicket = "", int level = 1) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& c : cars) {
      // Each record needs its "_id", because the parsed id is dereferenced unchecked as the table
      // key.
      auto car = CarDefinition::fromObject(&c);
      GameContext::Instance()->carDefinitions()[*car->dbId()] = car;
      ids.push_back(*car->dbId());
    }
    nlohmann::json p = {{"_id", "me"},
                        {"playername", "Tester"},
                        {"level", level},
                        {"cardbids", ids},
                        {"resources", {{"currencyA", 1000}, {"currencyB", 0}, {"premium", 10}}}};
    // An empty nextTicket leaves the key out altogether instead of storing an empty id.
    if (!nextTicket.empty()) p["nextticketid"] = nextTicket;
    ApplicationContext::Instance()->setPlayerModel(std::make_shared<PlayerModel>(&p));
  }
  std::shared_ptr<CarDefinition> car(const std::string& dbId) {
    return GameContext::Instance()->carDefinitions()[dbId];
  }
};

}  // namespace flowtest
