/*
 * Raises race events on a bus and checks the tallies that the styles controller builds from them.
 * The first test uses a local bus and compares the exported object before and after; the second
 * sends events through the process-wide dispatcher, both directly and through the race services.
 * Both end by disposing the controller and raising once more, to show that it has stopped
 * listening.
 */
#include <gtest/gtest.h>

#include "controller/IRaceBus.h"
#include "controller/car/StylesController.h"
#include "model/InventoryItem.h"

TEST(StylesController, CountsTheRacesEventsIntoTheStylesObject) {
  LocalRaceBus bus;
  RaceServices services;
  services.bus = &bus;
  StylesController styles(services);
  EXPECT_EQ(styles.styles()->getAsObject(), (nlohmann::json{{"frontflips", 0},
                                                            {"backflips", 0},
                                                            {"airtime", nlohmann::json::array()},
                                                            {"landings", nlohmann::json::array()},
                                                            {"resourcebuildings", 0},
                                                            {"collected", nlohmann::json::object()}}));
  auto coin = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "gadgetcoinssmall"}});
  auto boost = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "gadgetaccellerationsmall"}});
  // Collected gadgets are counted under the item's tid, so three raises with the same coin give
  // one entry with the value 3.
  for (int i = 0; i < 3; ++i) bus.raise("gadgetcollected", coin);
  bus.raise("gadgetcollected", boost);
  bus.raise("frontflip");
  bus.raise("backflip");
  bus.raise("backflip");
  bus.raise("addairtime", 1.25);
  bus.raise("addairtime", 0.5);
  bus.raise("resbuild_dest");
  const auto o = styles.styles()->getAsObject();
  EXPECT_EQ(o["frontflips"], 1);
  EXPECT_EQ(o["backflips"], 2);
  // Airtimes are kept as a list in the order raised, not added up to 1.75.
  EXPECT_EQ(o["airtime"], (nlohmann::json{1.25, 0.5}));
  EXPECT_EQ(o["landings"], nlohmann::json::array());
  EXPECT_EQ(o["resourcebuildings"], 1);
  EXPECT_EQ(o["collected"], (nlohmann::json{{"gadgetcoinssmall", 3}, {"gadgetaccellerationsmall", 1}}));
  styles.dispose();
  bus.raise("frontflip");
  // The counts stay readable after disposal, and the late flip isn't added.
  EXPECT_EQ(styles.styles()->frontflips(), 1);
}

#include "core/GlobalEventDispatcher.h"
#include "statemachines/race/RaceGameServices.h"

TEST(RaceGameServices, ControllersHearTheProcessWideBus) {
  RaceServices services = RaceGameServices::make();
  StylesController styles(services);
  GlobalEventDispatcher::Instance().dispatchEventWith("frontflip");
  services.raise("frontflip");
  // One flip came straight from the dispatcher and one through the services, so a total of 2 shows
  // that they share a bus and that neither event is heard twice.
  EXPECT_EQ(styles.styles()->frontflips(), 2);
  styles.dispose();
  GlobalEventDispatcher::Instance().dispatchEventWith("frontflip");
  EXPECT_EQ(styles.styles()->frontflips(), 2);
}
