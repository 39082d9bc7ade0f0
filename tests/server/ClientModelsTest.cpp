// The server's replies read by the game's own models, as the client reads them.
#include <gtest/gtest.h>

#include <cmath>

#include "ServerHarness.h"
#include "model/BuildableTrackPart.h"
#include "model/FinishedParamsModel.h"
#include "model/GameRules.h"
#include "model/ItemCollection.h"
#include "model/PlayerModel.h"
#include "model/StaticModelCatalogue.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/TirePartDefinition.h"

using servertest::json;
using servertest::ServerHarness;

// One player goes through a whole race: catalogue, player, car, ticket, finish, ghost, and the
// track read back. Each stage takes ids from an earlier reply, so the order cannot be changed
// freely.
TEST(ServerClientModels, RepliesBuildTheClientsModels) {
    ServerHarness s("models");
    std::string sid = s.newPlayer();
    // The ticket and track models below are given a pointer to this catalogue, so it is filled
    // before them and, being declared first, outlives them.
    StaticModelCatalogue cat;
    cat.buildableTrackParts = BuildableTrackPart::readCatalogue(s.op(sid, "getavailabletrackparts").body);
    cat.items = std::make_shared<ItemCollection>(s.op(sid, "getavailableitems").body);
    cat.gameRules = std::make_shared<GameRules>(s.op(sid, "getrules").body);
    ASSERT_EQ(cat.buildableTrackParts.size(), 22u);
    ASSERT_NE(cat.items->getItemById("moremoneytoken"), nullptr);
    // The sum is worked out from the rules just fetched, so a change to the server's rules can
    // break this expectation.
    EXPECT_EQ(cat.gameRules->getInPremium(Resources(250, 0, 3)), 6);

    json me = s.op(sid, "get").body;
    auto player = std::make_shared<PlayerModel>(me);
    cat.ownPlayer = player;
    EXPECT_EQ(player->level(), 1);
    ASSERT_TRUE(player->trackId().has_value());
    EXPECT_EQ(*player->randomTicketId(), me["randomticketid"].get<std::string>());
    EXPECT_EQ(player->openQuests().size(), 3u);

    auto car = std::make_shared<CarDefinition>();
    json carJson = s.op(sid, "getcar", json{{"id", me["cardbids"][0]}}).body;
    // The model reads through a pointer, so the reply is kept in a named variable; the ticket and
    // the loot are handled the same way.
    car->initFromObject(&carJson);
    EXPECT_TRUE(car->isValid());
    EXPECT_EQ(*car->dbId(), me["cardbids"][0].get<std::string>());
    EXPECT_EQ(car->tires().size(), 2u);

    json ticketJson = s.op(sid, "getrandomticket").body;
    TicketModel ticket(&ticketJson, &cat);
    ASSERT_TRUE(ticket.track());
    ASSERT_NE(ticket.track()->trackData(), nullptr);
    EXPECT_GT(ticket.track()->trackData()->detailSegmentCount(), 0);
    // The client's time limit is the one the server judges the finish by.
    double limit = s.game().catalogue().rules()["basetime"].get<double>();
    // The loop adds one time per list entry, so a part laid twice counts twice and a part without
    // a time adds nothing. With a base time of 20 and parts of 3 and 4.5 the limit would be 27.5.
    for (const auto& id : ticketJson["track"]["trackpartids"])
        limit += s.game().catalogue().part(id.get<std::string>())->value("timetofinishsec", 0.0);
    EXPECT_DOUBLE_EQ(ticket.track()->getMaxRacingTime(&cat), limit);

    json fin = s.op(sid, "finishrace",
                    json{{"mytime", 33.0},
                         {"styles", {{"frontflips", 2}}},
                         {"ticketid", ticketJson["_id"]},
                         {"carid", me["cardbids"][0]}})
                   .body;
    FinishedParamsModel loot(&fin["loot"]);
    ASSERT_TRUE(loot.targetLoot().has_value());
    EXPECT_EQ(loot.targetLoot()->currencyA, ticketJson["outcome"]["currencyA"].get<double>());
    EXPECT_GE(loot.rating(), 1);

    json steps = json::array();
    // Five poses, 30 units and a quarter of a second apart: the last is at x = 120 and s = 1.0.
    for (int i = 0; i < 5; ++i) {
        json pose = {{"x", i * 30.0}, {"y", 0.0}, {"r", 0.0}, {"rv", 0.0}};
        steps.push_back(json{{"b", pose}, {"t", json::array({pose, pose})}, {"s", i * 0.25}});
    }
    // The ghost belongs to the finished race through the ghost id in the finish reply, and the
    // whole recording is sent in one call marked as final.
    ASSERT_TRUE(s.op(sid, "appendghost",
                     json{{"trackid", fin["updatedTrack"]["_id"]},
                          {"ghostid", fin["ghostid"]},
                          {"steps", steps},
                          {"final", true}})
                    .good());
    TrackModel track(s.op(sid, "gettrack", json{{"id", fin["updatedTrack"]["_id"]}, {"ghostcount", 10}}).body, &cat);
    bool playable = false;
    // The track may list other players' ghosts, so only this player's counts; without one the flag
    // stays false and the test fails.
    for (const auto& g : track.ghostCars())
        if (g->playerId() && *g->playerId() == me["_id"].get<std::string>()) playable = g->isPlayable();
    EXPECT_TRUE(playable);
    // The same 33.0 that was sent as "mytime" when the race was finished.
    EXPECT_DOUBLE_EQ(track.myTime(), 33.0);
}
