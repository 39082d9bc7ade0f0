// Purchases with the in-game currencies: what is charged and what changes.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "model/TrackModel.h"

using servertest::json;
using servertest::ServerHarness;

namespace {
// These three take a whole player document, not its resources object. The key has to exist,
// because operator[] on a const json does not add a missing one.
double A(const json& player) { return player["resources"]["currencyA"]; }
double B(const json& player) { return player["resources"]["currencyB"]; }
double P(const json& player) { return player["resources"]["premium"]; }
}  // namespace

TEST(ServerPurchase, TheBankFillsOverTimeAndIsCollectedOnce) {
    ServerHarness s("bank");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    json track = s.op(sid, "gettrack", json{{"id", me["racetrackid"]}}).body;
    // The bank is kept in the currency the client's track screens read (B): Collect
    // needs at least 1 of it.
    double perHour = track["resourceperhour"]["currencyB"];
    ASSERT_GT(perHour, 0);
    EXPECT_EQ(track["resourceperhour"]["currencyA"], 0.0);
    EXPECT_EQ(track["maxbank"]["currencyA"], 0.0);
    TrackModel model(&track);
    // With a maximum of 1 or less the bank could never hold enough to be collected.
    EXPECT_GT(model.maxBank().currencyB, 1);
    s.game().advanceClock(2 * 3600);
    json after = s.op(sid, "collecttrackmoney").body;
    // Two hours must stay short of a full bank for this sum to hold; the half unit is slack for
    // the clock.
    EXPECT_NEAR(B(after), B(me) + 2 * perHour, 0.5);
    EXPECT_EQ(A(after), A(me));
    s.game().advanceClock(10);
    json twice = s.op(sid, "collecttrackmoney").body;
    // Twenty seconds' worth is allowed, though the clock was moved by ten. At 36 an hour that is
    // 0.2 plus 0.01, far from the 72 that paying out the two hours again would give.
    EXPECT_NEAR(B(twice), B(after), perHour * 20 / 3600 + 0.01);
    // A full bank stops at its maximum.
    s.game().advanceClock(1000 * 3600);
    // The same player under a new session, so the balance can still be set against the earlier
    // one.
    std::string sid2 = s.post("/auth/login", json{{"password", s.lastPassword}}).body.value("sessionid", "");
    json full = s.op(sid2, "collecttrackmoney").body;
    // The gain is compared, not the balance: the player already held B(twice), and the bank had
    // just been emptied.
    EXPECT_NEAR(B(full) - B(twice), track["maxbank"]["currencyB"].get<double>(), 0.01);
}

TEST(ServerPurchase, TrackExtensionNeedsALevelAboveTheTrackAndCharges) {
    ServerHarness s("extend");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    json track = s.op(sid, "gettrack", json{{"id", me["racetrackid"]}}).body;
    json same = s.op(sid, "upgradetrack").body;  // level 1 player, level 1 track: nothing happens
    // An extension that is not allowed is no error: the answer is the track as it stands, so only
    // the parts and the money show that nothing happened.
    EXPECT_EQ(same["trackpartids"], track["trackpartids"]);
    EXPECT_EQ(A(s.op(sid, "get").body), A(me));
    ASSERT_TRUE(s.op(sid, "cheat").good());
    // Read again because the cheat has changed the player; the charge below is measured from here.
    me = s.op(sid, "get").body;
    json longer = s.op(sid, "upgradetrack").body;
    EXPECT_EQ(longer["trackpartids"].size(), track["trackpartids"].size() + 1);
    EXPECT_EQ(longer["level"], 2);
    // The price is the one the track showed before the extension. The answer in longer already
    // carries the price of the segment after it.
    EXPECT_EQ(A(s.op(sid, "get").body), A(me) - track["costnextsegment"]["currencyA"].get<double>());
    EXPECT_GT(longer["costnextsegment"]["currencyA"].get<double>(),
              track["costnextsegment"]["currencyA"].get<double>());
}

TEST(ServerPurchase, PartExchangeKeepsLevelAndAmountLimitsAndFillsUpWithPremium) {
    ServerHarness s("exchange");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;  // 2500 A, 30 premium, level 1
    // part17 costs 3000 A: 500 A short, filled up with ceil(500 / 100) = 5 premium.
    json track = s.op(sid, "exchangetrackpart", json{{"partid", "part17"}, {"segmentindex", 1}}).body;
    json start = s.game().catalogue().economy()["starttrack"];
    EXPECT_EQ(track["trackpartids"][1], "part17");
    json after = s.op(sid, "get").body;
    // Exactly zero and not below: 2500 + 500 bought with premium - 3000 = 0.
    EXPECT_EQ(A(after), 0);
    EXPECT_EQ(P(after), P(me) - 5);
    // part17 may appear twice; a third one is refused without charge.
    ASSERT_TRUE(s.op(sid, "cheat").good());
    // A new baseline after the cheat. With plenty of money and level, it is the limit on the
    // number of pieces that stops the next exchange, not the price.
    json rich = s.op(sid, "get").body;
    json t2 = s.op(sid, "exchangetrackpart", json{{"partid", "part17"}, {"segmentindex", 2}}).body;
    EXPECT_EQ(t2["trackpartids"], track["trackpartids"]) << "the refused exchange leaves the track as it was";
    int count17 = 0;
    // The comparison is a bool, which adds 1 for each match.
    for (const auto& id : t2["trackpartids"]) count17 += id == "part17";
    EXPECT_EQ(count17, 2);  // start track held one already
    EXPECT_EQ(A(s.op(sid, "get").body), A(rich));
    // A part above the player's level is refused without charge.
    json t3 = s.op(sid, "exchangetrackpart", json{{"partid", "part22"}, {"segmentindex", 0}}).body;
    // Refused in the same way as above, with the unchanged track as the answer, whereas an
    // impossible index below gets an error status.
    EXPECT_EQ(t3["trackpartids"], t2["trackpartids"]);
    EXPECT_EQ(A(s.op(sid, "get").body), A(rich));
    // A segment index outside the track is a bad request.
    EXPECT_EQ(s.op(sid, "exchangetrackpart", json{{"partid", "part1"}, {"segmentindex", 99}}).status, 400);
}

TEST(ServerPurchase, BuyingACarGivesANewDbIdOnceAndRefusesWhatCannotBePaid) {
    ServerHarness s("buycar");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    auto bought = s.op(sid, "buycar", json{{"id", "humbleracer"}});
    ASSERT_TRUE(bought.good());
    std::string dbId = bought.body["id"];
    // The owned car has an id of its own, while carid goes on naming the catalogue entry it was
    // bought from.
    EXPECT_NE(dbId, "humbleracer");
    EXPECT_EQ(bought.body["carid"], "humbleracer");
    json after = s.op(sid, "get").body;
    EXPECT_EQ(after["cardbids"].size(), 2u);
    EXPECT_EQ(A(after), A(me) - 1000);
    s.game().advanceClock(10);
    // Ownership goes by the catalogue id: a second purchase of the same model answers the car
    // already owned, with no new id and no charge.
    EXPECT_EQ(s.op(sid, "buycar", json{{"id", "humbleracer"}}).body["id"], dbId);  // owned already
    EXPECT_EQ(A(s.op(sid, "get").body), A(after));
    // A car that exists but is out of reach is a conflict; one the catalogue does not know is not
    // found.
    EXPECT_EQ(s.op(sid, "buycar", json{{"id", "rocket"}}).status, 409);  // level 7 car
    EXPECT_EQ(s.op(sid, "buycar", json{{"id", "nosuchcar"}}).status, 404);
    EXPECT_EQ(s.op(sid, "get").body["cardbids"].size(), 2u);
    auto car = s.op(sid, "getcar", json{{"id", dbId}});
    EXPECT_EQ(car.body["ownername"], after["playername"]);
}

TEST(ServerPurchase, UpgradingAPartRaisesItsLevelAndValueUntilItsMaximum) {
    ServerHarness s("upgrade");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "cheat").good());
    json me = s.op(sid, "get").body;
    std::string dbId = me["cardbids"][0];
    json car = s.op(sid, "getcar", json{{"id", dbId}}).body;
    json up = s.op(sid, "upgradecarpart", json{{"cardbid", dbId}, {"upgradepart", "engine"}}).body;
    EXPECT_EQ(up["engine"]["level"], 2);
    EXPECT_GT(up["engine"]["maxpower"].get<double>(), car["engine"]["maxpower"].get<double>());
    // The cost is taken from the car as it was before the upgrade, since the answer is the car
    // after it.
    EXPECT_EQ(A(s.op(sid, "get").body), A(me) - car["engine"]["upgradecost"]["currencyA"].get<double>());
    // The part is named in the singular, yet one call raises every tire in the list.
    json tires = s.op(sid, "upgradecarpart", json{{"cardbid", dbId}, {"upgradepart", "tire"}}).body;
    for (const auto& t : tires["tires"]) EXPECT_EQ(t["level"], 2);
    int max = car["body"]["maxlevel"];
    json body;
    // More calls than there can be levels to gain, so the last ones meet a part that is already at
    // its maximum. From level 1 with a maximum of 5, four of the seven calls raise it and three
    // must leave it alone.
    for (int i = 0; i < max + 2; ++i) {
        s.game().advanceClock(10);
        body = s.op(sid, "upgradecarpart", json{{"cardbid", dbId}, {"upgradepart", "body"}}).body;
    }
    EXPECT_EQ(body["body"]["level"], max);
    EXPECT_EQ(s.op(sid, "upgradecarpart", json{{"cardbid", dbId}, {"upgradepart", "wings"}}).status, 400);
}

TEST(ServerPurchase, BoostItemBoostsTheOwnTrackAndOtherItemsStack) {
    ServerHarness s("items");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "cheat").good());
    json me = s.op(sid, "get").body;
    auto boost = s.op(sid, "buyitem", json{{"itemid", "boosttrack"}});
    ASSERT_TRUE(boost.good());
    // This item works at once on the buyer's track, so the answer carries the track; the drone
    // below goes into the inventory and brings no track with it.
    ASSERT_TRUE(boost.body.contains("track"));
    EXPECT_GT(boost.body["track"]["boosteduntil"].get<double>(), s.game().now());
    EXPECT_EQ(boost.body["track"]["boostedfactor"], 2);
    EXPECT_EQ(P(boost.body["player"]), P(me) - 20);
    auto drone = s.op(sid, "buyitem", json{{"itemid", "fightdrone"}});
    EXPECT_FALSE(drone.body.contains("track"));
    // First in the list, because the boost left no entry behind.
    EXPECT_EQ(drone.body["player"]["inventory"][0]["tid"], "fightdrone");
    // Still a single entry: the coins add none to the inventory.
    EXPECT_EQ(s.op(sid, "buyitem", json{{"itemid", "gadgetcoinssmall"}}).body["player"]["inventory"].size(), 1u);
}

TEST(ServerPurchase, SkipChargesATenthOfTheOutcomeForANewTicket) {
    ServerHarness s("skip");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    // The ticket has to be drawn first, as its outcome sets the price of skipping it.
    json ticket = s.op(sid, "getrandomticket").body;
    json next = s.op(sid, "skiptrack").body;
    EXPECT_NE(next["_id"], ticket["_id"]);
    // A tenth of the skipped ticket's outcome, not of the new one's: 400 would cost 40. The tiny
    // tolerance is for floating point only.
    EXPECT_NEAR(A(s.op(sid, "get").body), A(me) - 0.1 * ticket["outcome"]["currencyA"].get<double>(), 1e-9);
    // The new ticket has taken the old one's place as the player's open random ticket.
    EXPECT_EQ(s.op(sid, "get").body["randomticketid"], next["_id"]);
}

namespace {
// Puts the car on the ticket without items. The id is passed on as the json it came in, straight
// from a ticket's "_id".
servertest::Answer setCar(ServerHarness& s, const std::string& sid, const json& ticketId, const std::string& dbId) {
    return s.op(sid, "setcarforticket", json{{"ticketid", ticketId}, {"dbid", dbId}, {"items", json::array()}});
}
// Finishes with a fixed time and no styles. The Answer is returned unchecked, because some callers
// expect a refusal.
servertest::Answer finish(ServerHarness& s, const std::string& sid, const json& ticketId, const std::string& dbId) {
    return s.op(sid, "finishrace",
                json{{"mytime", 50.0}, {"styles", json::object()}, {"ticketid", ticketId}, {"carid", dbId}});
}
// Races the car through every race it has before its maintenance; the last reply's car.
json raceUntilMaintenance(ServerHarness& s, const std::string& sid, const std::string& dbId) {
    json car = s.op(sid, "getcar", json{{"id", dbId}}).body;
    // The remaining count is read from the car, so a car that has already raced is handled as
    // well; with none left the loop is skipped and the car comes back as it was.
    const int races = car["racesuntilmaintenance"];
    for (int i = 0; i < races; ++i) {
        json t = s.op(sid, "getrandomticket").body;
        // EXPECT and not ASSERT, here and below: a fatal assertion can only be used in a function
        // that returns void.
        EXPECT_TRUE(setCar(s, sid, t["_id"], dbId).good());
        // The leading :: is needed because the new variable hides the function of the same name
        // from its own initializer on.
        auto finish = ::finish(s, sid, t["_id"], dbId);
        EXPECT_TRUE(finish.good()) << i;
        car = finish.body["car"];
        // With 5 races the count must read 4, 3, 2 and 1 after the first four. The last race is
        // left to the caller, since it is the one that sets the end of the maintenance.
        if (i + 1 < races) {
            EXPECT_EQ(car["racesuntilmaintenance"], races - i - 1);
            EXPECT_EQ(car["inmaintenanceuntil"], 0);
        }
    }
    return car;
}
// A new player whose first car has just gone to the mechanic.
struct AtTheMechanic {
    // The order of these three matters. Members are initialised as declared, me is fetched with
    // sid and dbId is taken out of me, so moving one up would read a member not yet built.
    std::string sid;
    json me;
    std::string dbId;
    int most = 0;  // races between two maintenances
    json car;      // as the last race's finish answered it
    explicit AtTheMechanic(ServerHarness& s) : sid(s.newPlayer()), me(s.op(sid, "get").body), dbId(me["cardbids"][0]) {
        most = s.op(sid, "getcar", json{{"id", dbId}}).body["maxracesuntilmaintenance"];
        car = raceUntilMaintenance(s, sid, dbId);
    }
};
}  // namespace

TEST(ServerPurchase, TheLastRaceSendsTheCarToTheMechanicWithNoRacesLeftUntilItIsBack) {
    ServerHarness s("maintenance");
    AtTheMechanic m(s);
    const std::string& sid = m.sid;
    const std::string& dbId = m.dbId;
    const json& me = m.me;
    const json& car = m.car;
    const int most = m.most;
    // With a count of zero no race would have been run and the checks below would prove nothing.
    ASSERT_GT(most, 0);
    // In maintenance: no races left (what the garage reads) and the end of the maintenance.
    EXPECT_EQ(car["racesuntilmaintenance"], 0);
    // Seconds still to go; used again further down to move the clock just past the end.
    double left = car["inmaintenanceuntil"].get<double>() - s.game().now();
    EXPECT_NEAR(left, car["basicmaintenancetime"].get<double>(), 5);
    EXPECT_EQ(s.op(sid, "getcar", json{{"id", dbId}}).body, car);

    // Another player's track waits for the mechanic: neither the car for a ticket nor a finish.
    json other = s.op(sid, "getrandomticket").body;
    // A precondition of the refusals that follow: the own track takes a car in maintenance, so a
    // ticket for it would not be refused.
    ASSERT_NE(other["track"]["_id"], me["racetrackid"]);
    auto refused = setCar(s, sid, other["_id"], dbId);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body["type"], "carinmaintenance");
    // Taken between the two refused requests, so that any payment by the finish would show.
    const json money = s.op(sid, "get").body["resources"];
    EXPECT_EQ(finish(s, sid, other["_id"], dbId).status, 409);
    EXPECT_EQ(s.op(sid, "get").body["resources"], money) << "a refused race pays nothing";
    EXPECT_EQ(s.op(sid, "getrandomticket").body["_id"], other["_id"]) << "the refused ticket stays open";
    // The own track takes any car, and a race there counts nothing down.
    json own = s.op(sid, "getticketforplayer", json{{"id", me["racetrackid"]}}).body;
    ASSERT_TRUE(setCar(s, sid, own["_id"], dbId).good());
    auto ownFinish = finish(s, sid, own["_id"], dbId);
    ASSERT_TRUE(ownFinish.good());
    // The count stays at 0 instead of dropping below it, and the end of the maintenance is not
    // pushed back either.
    EXPECT_EQ(ownFinish.body["car"]["racesuntilmaintenance"], 0);
    EXPECT_EQ(ownFinish.body["car"]["inmaintenanceuntil"], car["inmaintenanceuntil"]);

    // Once the maintenance has run out the car has its full count again and races anywhere.
    s.game().advanceClock(left + 1);
    json back = s.op(sid, "getcar", json{{"id", dbId}}).body;
    EXPECT_EQ(back["racesuntilmaintenance"], most);
    // The very ticket refused earlier, which is still good now that the car is back.
    EXPECT_TRUE(setCar(s, sid, other["_id"], dbId).good());
    auto later = finish(s, sid, other["_id"], dbId);
    ASSERT_TRUE(later.good());
    // The race that counts is the first of the new round, so one is gone from the full number.
    EXPECT_EQ(later.body["car"]["racesuntilmaintenance"], most - 1);
}

TEST(ServerPurchase, HurryingTheMechanicChargesTheStartedMinutesOnceOrTakesARecordedVideo) {
    ServerHarness s("hurry");
    AtTheMechanic m(s);
    const std::string& sid = m.sid;
    const std::string& dbId = m.dbId;
    const int most = m.most;
    double left = m.car["inmaintenanceuntil"].get<double>() - s.game().now();
    const json& me = m.me;
    ASSERT_GT(left, 0);
    // After a video: only with a recorded view of the maintenance context.
    json unpaid = s.op(sid, "hurrymaintenance", json{{"id", dbId}, {"premium", false}}).body;
    // Without a recorded view the request is not an error; the answer is the car, still in
    // maintenance.
    EXPECT_GT(unpaid["inmaintenanceuntil"], 0);
    EXPECT_EQ(unpaid["racesuntilmaintenance"], 0);
    double premium = P(s.op(sid, "get").body);
    s.game().advanceClock(10);
    json hurried = s.op(sid, "hurrymaintenance", json{{"id", dbId}, {"premium", true}}).body;
    EXPECT_EQ(hurried["inmaintenanceuntil"], 0);
    EXPECT_EQ(hurried["racesuntilmaintenance"], most);
    // One premium for each minute begun, on the time left when the request came, ten seconds less
    // than left. With left at 605 that is 595 / 60 = 9.92, so 10 premium.
    EXPECT_EQ(P(s.op(sid, "get").body), premium - std::ceil((left - 10) / 60.0));
    // Sent again, a free car is neither charged nor changed.
    EXPECT_EQ(s.op(sid, "hurrymaintenance", json{{"id", dbId}, {"premium", true}}).body, hurried);
    // The same expected balance as before the repeat, so the second request cost nothing.
    EXPECT_EQ(P(s.op(sid, "get").body), premium - std::ceil((left - 10) / 60.0));

    // The second time round, by a recorded video of the maintenance context.
    raceUntilMaintenance(s, sid, dbId);
    // The view is reported under the player's id and not through the session, and its context has
    // to be the one the later request looks for.
    ASSERT_TRUE(s.post("/watch", json{{"id", me["_id"]}, {"context", "maintenance"}}).body["counted"].get<bool>());
    s.game().advanceClock(10);
    json byVideo = s.op(sid, "hurrymaintenance", json{{"id", dbId}, {"premium", false}}).body;
    EXPECT_EQ(byVideo["inmaintenanceuntil"], 0);
    EXPECT_EQ(byVideo["racesuntilmaintenance"], most);
}

TEST(ServerPurchase, AdRewardNeedsAnUnusedView) {
    ServerHarness s("adreward");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    // The premium in this answer is the reward just granted, not the balance, so a player who has
    // some still reads 0 here.
    EXPECT_EQ(s.op(sid, "getadreward").body["resources"]["premium"], 0);
    ASSERT_TRUE(s.post("/watch", json{{"id", me["_id"]}, {"context", "premium"}}).body["counted"].get<bool>());
    s.game().advanceClock(10);
    EXPECT_EQ(s.op(sid, "getadreward").body["resources"]["premium"], 5);
    s.game().advanceClock(10);
    // The view was used up by the reward before it, and one view pays once.
    EXPECT_EQ(s.op(sid, "getadreward").body["resources"]["premium"], 0);
    // The balance over all three requests: only the middle one paid.
    EXPECT_EQ(P(s.op(sid, "get").body), P(me) + 5);
}

TEST(ServerPurchase, BoostRaceOnAnotherTrackChargesAndBoostsItsOwner) {
    ServerHarness s("boostrace");
    std::string sid = s.newPlayer();
    // A player below the level still gets a ticket for the track, just without the boost.
    json low = s.op(sid, "getticketforplayer", json{{"id", "track_cpu_rusty"}}).body;
    EXPECT_FALSE(low["boost"].get<bool>());  // below the rules' minimum boost level
    ASSERT_TRUE(s.op(sid, "cheat").good());
    // Read after the cheat and before the second ticket, so that the difference in premium is the
    // boost's price alone.
    json me = s.op(sid, "get").body;
    s.game().advanceClock(10);
    json ticket = s.op(sid, "getticketforplayer", json{{"id", "track_cpu_rusty"}}).body;
    EXPECT_TRUE(ticket["boost"].get<bool>());
    EXPECT_GT(ticket["track"]["boosteduntil"].get<double>(), s.game().now());
    json after = s.op(sid, "get").body;
    // A ticket for a chosen track is kept under nextticketid, apart from the randomticketid that
    // skipping replaces.
    EXPECT_EQ(after["nextticketid"], ticket["_id"]);
    EXPECT_EQ(P(after), P(me) - 10);
}
