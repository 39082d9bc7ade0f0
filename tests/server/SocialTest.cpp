// Names, search, friends, quests, chat, the global leaderboard and the game-service link.
#include <cmath>

#include <gtest/gtest.h>

#include "Crypto.h"
#include "ServerHarness.h"
#include "gameservice/MockService.h"
#include "serverapi/ClientConfig.h"

using servertest::json;
using servertest::ServerHarness;

TEST(ServerSocial, ANameIsCheckedAndChosenOnce) {
    ServerHarness s("name");
    std::string sid = s.newPlayer();
    // Three characters are too few, 21 are too many, and a number is not converted to text.
    EXPECT_EQ(s.op(sid, "name", json{{"name", "abc"}}).status, 400);
    EXPECT_EQ(s.op(sid, "name", json{{"name", std::string(21, 'x')}}).status, 400);
    EXPECT_EQ(s.op(sid, "name", json{{"name", 1234}}).status, 400);
    json p = s.op(sid, "name", json{{"name", "Speedy\tGonzo"}}).body;
    EXPECT_EQ(p["playername"], "Speedy Gonzo");  // control characters become blanks
    EXPECT_TRUE(p["namechanged"].get<bool>());
    s.game().advanceClock(10);
    // A second choice is no error: the reply is the player's record, still with the first name.
    EXPECT_EQ(s.op(sid, "name", json{{"name", "Another"}}).body["playername"], "Speedy Gonzo");
    // Lengths count UTF-16 units like the client: one emoji and a letter are three, two emoji four.
    std::string other = s.newPlayer();
    EXPECT_EQ(s.op(other, "name", json{{"name", "\xF0\x9F\x9A\x97x"}}).status, 400);
    EXPECT_TRUE(s.op(other, "name", json{{"name", "\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97"}}).good());
}

TEST(ServerSocial, SearchMatchesPartsOfNamesLiterally) {
    ServerHarness s("search");
    std::string sid = s.newPlayer();
    // The match ignores case and may start inside a name: "run" finds "Dune Runner".
    auto hits = s.op(sid, "findplayer", json{{"name", "run"}, {"maxResults", 20}}).body;
    ASSERT_TRUE(hits.is_array());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]["playername"], "Dune Runner");
    EXPECT_TRUE(hits[0].contains("_id"));
    // As an SQL wildcard, "%" would match every name; taken literally it matches none. The quote
    // in the next search must likewise stay plain text instead of ending a string in the query.
    EXPECT_TRUE(s.op(sid, "findplayer", json{{"name", "%"}, {"maxResults", 20}}).body.empty());
    EXPECT_TRUE(s.op(sid, "findplayer", json{{"name", "' OR 1=1 --"}, {"maxResults", 20}}).body.empty());
    EXPECT_EQ(s.op(sid, "findplayer", json{{"name", "r"}, {"maxResults", 2}}).body.size(), 2u);
    // The searching player is found too (the way to the own page).
    json me = s.op(sid, "name", json{{"name", "Zebra Crossing"}}).body;
    // The part searched for spans the blank between the two words, so names are not compared word
    // by word.
    auto own = s.op(sid, "findplayer", json{{"name", "bra cr"}, {"maxResults", 20}}).body;
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["_id"], me["_id"]);
}

TEST(ServerSocial, AFriendFinishesTheFriendQuestWhichPaysOnClaim) {
    ServerHarness s("friends");
    std::string sid = s.newPlayer();
    // Kept as the baseline for the number of open quests, the player's own id and the money before
    // the reward.
    json before = s.op(sid, "get").body;
    json p = s.op(sid, "addfriend", json{{"id", "cpu_dune"}}).body;
    ASSERT_EQ(p["friends"].size(), 1u);
    EXPECT_EQ(p["friends"][0], (json{{"_id", "cpu_dune"}, {"playername", "Dune Runner"}}));
    // Adding the friend only moves the quest to the unclaimed list; the reward waits for
    // "claimquest".
    ASSERT_EQ(p["unclaimedQuests"].size(), 1u);
    EXPECT_EQ(p["unclaimedQuests"][0]["id"], "make_a_friend");
    EXPECT_EQ(p["openQuests"].size(), before["openQuests"].size());                             // topped up again
    EXPECT_EQ(s.op(sid, "addfriend", json{{"id", before["_id"]}}).body["friends"].size(), 1u);  // not oneself
    json claimed = s.op(sid, "claimquest", json{{"questid", "make_a_friend"}}).body;
    EXPECT_TRUE(claimed["unclaimedQuests"].empty());
    // The 300 are measured against the record from before the friend was added.
    EXPECT_EQ(claimed["resources"]["currencyA"].get<double>(), before["resources"]["currencyA"].get<double>() + 300);
    s.game().advanceClock(10);
    json again = s.op(sid, "claimquest", json{{"questid", "make_a_friend"}}).body;
    // Claiming the same quest again pays nothing more, and the reply is still a player record.
    EXPECT_EQ(again["resources"], claimed["resources"]);
    json removed = s.op(sid, "removefriend", json{{"id", "cpu_dune"}}).body;
    EXPECT_TRUE(removed["friends"].empty());
    // Another player's record carries no private parts.
    json other = s.op(sid, "getplayer", json{{"id", "cpu_dune"}}).body;
    EXPECT_EQ(other["playername"], "Dune Runner");
    // The record itself is delivered, but with its inventory emptied; an unknown id gives 404
    // instead.
    EXPECT_TRUE(other["inventory"].empty());
    EXPECT_EQ(s.op(sid, "getplayer", json{{"id", "nobody"}}).status, 404);
}

TEST(ServerSocial, ChatRoomsPerLanguageWithTheSenderFromTheSession) {
    ServerHarness s("chat");
    std::string a = s.newPlayer();
    std::string b = s.newPlayer();
    json me = s.op(a, "get").body;
    // The body names another player as the sender. The server has to ignore that and use the
    // session's player, as the checks on senderid and sendername show.
    auto sent = s.op(a, "sendchatmessage", json{{"message", "hello\nall"}, {"lang", "de"}, {"senderid", "cpu_dune"}});
    ASSERT_TRUE(sent.good());
    ASSERT_EQ(sent.body["messages"].size(), 1u);
    // A reference into sent, which has to live until the last check compares the id again.
    const json& m = sent.body["messages"][0];
    EXPECT_EQ(m["senderid"], me["_id"]);
    EXPECT_EQ(m["sendername"], me["playername"]);
    EXPECT_EQ(m["message"], "hello all");
    for (const char* k : {"_id", "ts", "level"}) EXPECT_TRUE(m.contains(k)) << k;
    // Taken before the clock is moved, so the later query starts from the same point in time as
    // this one.
    double now = s.game().now();
    EXPECT_EQ(s.op(b, "getchatmessages", json{{"lang", "de"}, {"startts", now - 172800}}).body["messages"].size(), 1u);
    // A language with a region leads to the room of the plain language: "de-AT" reads what was
    // written to "de".
    EXPECT_EQ(s.op(b, "getchatmessages", json{{"lang", "de-AT"}, {"startts", now}}).body["messages"].size(), 1u);
    EXPECT_TRUE(s.op(b, "getchatmessages", json{{"lang", "en"}, {"startts", now - 100}}).body["messages"].empty());
    // Refused are 141 characters, a message of blanks alone, and a language code with a blank in
    // it.
    EXPECT_EQ(s.op(a, "sendchatmessage", json{{"message", std::string(141, 'x')}, {"lang", "en"}}).status, 400);
    EXPECT_EQ(s.op(a, "sendchatmessage", json{{"message", "  "}, {"lang", "en"}}).status, 400);
    EXPECT_EQ(s.op(a, "getchatmessages", json{{"lang", "e n"}, {"startts", now}}).status, 400);
    // A writer who renames is named as now in the earlier messages too.
    s.game().advanceClock(5);
    ASSERT_TRUE(s.op(a, "name", json{{"name", "New Name"}}).good());
    // The unchanged message id shows that this is the old message under the new name, not one
    // written again.
    const json later = s.op(b, "getchatmessages", json{{"lang", "de"}, {"startts", now - 172800}}).body;
    ASSERT_EQ(later["messages"].size(), 1u);
    EXPECT_EQ(later["messages"][0]["sendername"], "New Name");
    EXPECT_EQ(later["messages"][0]["_id"], m["_id"]);
}

TEST(ServerSocial, LeaderboardRanksByStarsWithIndexAndNextRefresh) {
    ServerHarness s("leaderboard");
    // The board is asked for without a session, and no player has registered here, so the entries
    // come from the data the server starts with.
    auto a = s.post("/leaderboard/get", json{{"clientversion", 3}});
    ASSERT_TRUE(a.good());
    const json& r = a.body["result"];
    EXPECT_GT(r["nextrefresh"].get<double>(), s.game().now());
    ASSERT_GE(r["entries"].size(), 4u);
    for (std::size_t i = 0; i < r["entries"].size(); ++i) {
        const json& e = r["entries"][i];
        // The index counts from 0 in the order of the list. Points may stay equal from one entry
        // to the next but must not rise.
        EXPECT_EQ(e["index"], i);
        for (const char* k : {"playerid", "playername", "points"}) EXPECT_TRUE(e.contains(k));
        if (i > 0) {
            EXPECT_LE(e["points"].get<int>(), r["entries"][i - 1]["points"].get<int>());
        }
    }
    EXPECT_EQ(r["entries"][0]["playername"], "Bulb Master");
}

TEST(ServerSocial, LeaderboardChangesOnAFixedScheduleAndThenListsWhoRaced) {
    ServerHarness s("leaderboardschedule");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    // The lambda returns a copy of the result, which is needed because the Answer it is taken from
    // is gone when the call ends.
    auto board = [&] { return s.post("/leaderboard/get", json{{"clientversion", 3}}).body["result"]; };
    auto starsOf = [&](const json& result) -> int {
        for (const auto& e : result["entries"])
            if (e["playerid"] == me["_id"]) return e["points"];
        // -1 stands for "not listed", to tell it from a player listed with 0 points.
        return -1;
    };
    const json first = board();
    const double next = first["nextrefresh"];
    const double period = 300;  // the seed's leaderboardrefreshseconds
    EXPECT_GT(next, s.game().now());
    EXPECT_LE(next, s.game().now() + period);
    // Changes fall on multiples of the period on the server's clock, not one period after the
    // first request. At time 1000 the next change is at 1200, not at 1300.
    EXPECT_DOUBLE_EQ(std::fmod(next, period), 0) << "not on the schedule";
    EXPECT_EQ(starsOf(first), 0) << "a new player is listed with no points";

    // A race earns stars; until the next change the board and its time stay as they were.
    s.finishRandomRace(sid, me);
    const int stars = s.op(sid, "get").body["stars"];
    ASSERT_GT(stars, 0);
    // Goes half of the remaining time forward: with 200 seconds left it moves 100, which stays
    // short of the change.
    s.game().advanceClock((next - s.game().now()) / 2);
    const json again = board();
    EXPECT_EQ(again["nextrefresh"], first["nextrefresh"]) << "the countdown started again";
    // The player's record already shows the stars, while the board still serves the standings from
    // before the race.
    EXPECT_EQ(starsOf(again), 0);

    // Past the change the board lists the race, and the next change is one period on,
    // however late the first request after it comes.
    s.game().advanceClock(next - s.game().now() + 40);
    const json later = board();
    // The clock stands 40 seconds past the change. A period counted from this request would end at
    // next + 340; the schedule gives next + 300.
    EXPECT_EQ(later["nextrefresh"].get<double>(), next + period);
    EXPECT_EQ(starsOf(later), stars);
}

TEST(ServerSocial, GameServiceLinksOnlyRealIdsAndRestoresOnlyItsOwnLinks) {
    ServerHarness s("gameservice");
    // What the game service (here the desktop stand-in) gives the client for its account.
    auto proven = [&](const std::string& id) {
        // The proof is made for this id with the default development key, the one the server under
        // test also uses.
        MockService service(ClientConfig::DEFAULT_GAME_SERVICE_KEY, id);
        return json{{"id", id}, {"name", service.serviceName()}, {"proof", *service.accountProof()}};
    };
    std::string first = s.newPlayer();
    std::string firstPassword = s.lastPassword;
    // A null id links nothing and needs no proof; the reply still says in sync.
    json none = s.op(first, "setgameservice", json{{"id", nullptr}, {"name", "Mock"}}).body;
    EXPECT_TRUE(none["result"]["insync"].get<bool>());
    EXPECT_TRUE(s.op(first, "setgameservice", proven("gs-1")).body["result"]["insync"].get<bool>());
    // A second device with a fresh account signs in with the same service account.
    std::string second = s.newPlayer();
    json link = s.op(second, "setgameservice", proven("gs-1")).body;
    // The id already belongs to the first account. The reply only reports the conflict and leaves
    // that link alone, which the restore below depends on.
    EXPECT_FALSE(link["result"]["insync"].get<bool>());
    // With an empty id, or a proven one that no account is linked to, the answer is an empty
    // result, not an error status.
    EXPECT_TRUE(s.op(second, "restorewithgameservice", json{{"id", ""}}).body["result"].empty());
    EXPECT_TRUE(s.op(second, "restorewithgameservice", proven("gs-unknown")).body["result"].empty());
    // Restoring gives out a new password for the linked account, which makes the first device's
    // stored password invalid.
    std::string pw = s.op(second, "restorewithgameservice", proven("gs-1")).body["result"]["pw"];
    auto login = s.post("/auth/login", json{{"password", pw}});
    ASSERT_TRUE(login.good());
    // The new password opens the first player's account, not the second's. The first device's
    // running session goes on working although its password was replaced.
    EXPECT_EQ(s.op(login.body["sessionid"], "get").body["_id"], s.op(first, "get").body["_id"]);
    EXPECT_EQ(s.post("/auth/login", json{{"password", firstPassword}}).status, 401);  // replaced
    ASSERT_TRUE(s.op(first, "disconnectplayer").good());
    // After the first account has disconnected, the id is free and the same request that failed to
    // link before now succeeds.
    EXPECT_TRUE(s.op(second, "setgameservice", proven("gs-1")).body["result"]["insync"].get<bool>());
}

TEST(ServerSocial, AGameServiceIdWithoutItsProofTakesOverNothing) {
    ServerHarness s("takeover");
    std::string victim = s.newPlayer();
    std::string victimPassword = s.lastPassword;
    MockService service(ClientConfig::DEFAULT_GAME_SERVICE_KEY, "gs-x");
    std::string proof = *service.accountProof();
    ASSERT_TRUE(s.op(victim, "setgameservice", json{{"id", "gs-x"}, {"name", "Mock"}, {"proof", proof}}).good());
    std::string attacker = s.newPlayer();
    // Two proofs that are well formed but do not fit: one is for another id, the other for the
    // right id under another key.
    std::string otherProof = *MockService(ClientConfig::DEFAULT_GAME_SERVICE_KEY, "gs-y").accountProof();
    std::string wrongKeyProof = *MockService("another key", "gs-x").accountProof();
    // The last entry changes a single character of the valid proof. It puts "1" where a "0" stands
    // and "0" otherwise, so the result differs from the original whatever the proof contains.
    const json attempts[] = {
        json{{"id", "gs-x"}},
        json{{"id", "gs-x"}, {"proof", ""}},
        json{{"id", "gs-x"}, {"proof", 12}},
        json{{"id", "gs-x"}, {"proof", otherProof}},
        json{{"id", "gs-x"}, {"proof", wrongKeyProof}},
        json{{"id", "gs-x"}, {"proof", proof.substr(0, 62) + (proof[62] == '0' ? "1" : "0") + proof.substr(63)}},
    };
    for (const auto& body : attempts) {
        // Both operations must refuse: the first would hand out a password for the account, the
        // second would deal with its link.
        for (const char* op : {"restorewithgameservice", "setgameservice"}) {
            auto a = s.op(attacker, op, body);
            EXPECT_EQ(a.status, 403) << op << " " << body.dump();
            // Without a result the refusal gives away neither a password nor whether the id is
            // linked.
            EXPECT_FALSE(a.body.contains("result")) << op << " " << body.dump();
        }
    }
    // The victim's password still works and the link is still the victim's.
    EXPECT_TRUE(s.post("/auth/login", json{{"password", victimPassword}}).good());
    // The same proof can be sent again by the account that holds the link, and setting an existing
    // link anew is in sync.
    EXPECT_TRUE(s.op(victim, "setgameservice", json{{"id", "gs-x"}, {"name", "Mock"}, {"proof", proof}})
                    .body["result"]["insync"]
                    .get<bool>());
    // The client's stand-in and the server agree on the development key by default.
    EXPECT_EQ(std::string(ClientConfig::DEFAULT_GAME_SERVICE_KEY), devserver::ServerConfig{}.gameServiceKey);
    // Checks the proof directly, without HTTP, so a disagreement between the two sides on how it
    // is computed shows up here by itself.
    EXPECT_TRUE(devserver::checkServiceProof(devserver::ServerConfig{}.gameServiceKey, "gs-x", proof));
}

TEST(ServerSocial, SettingsAndTheDeveloperCheat) {
    ServerHarness dev("cheat");
    std::string sid = dev.newPlayer();
    // A null push token is accepted, so the language can be set without one.
    EXPECT_TRUE(dev.op(sid, "set", json{{"lang", "de"}, {"pushtoken", nullptr}}).good());
    EXPECT_TRUE(dev.op(sid, "set", json{{"lang", "en"}, {"pushtoken", "token-1"}}).good());
    // The language has to look like a code; dots and slashes are refused even though the rest of
    // the body is fine.
    EXPECT_EQ(dev.op(sid, "set", json{{"lang", "../../x"}, {"pushtoken", nullptr}}).status, 400);
    json before = dev.op(sid, "get").body;
    ASSERT_TRUE(dev.op(sid, "cheat").good());
    json after = dev.op(sid, "get").body;
    EXPECT_GT(after["resources"]["currencyA"].get<double>(), before["resources"]["currencyA"].get<double>());
    EXPECT_GT(after["level"].get<int>(), before["level"].get<int>());

    // A second server running beside the first, with a folder of its own through its different
    // name. With developer mode off, a valid session alone is not enough for the cheat.
    ServerHarness live("nocheat", false);
    std::string other = live.newPlayer();
    EXPECT_EQ(live.op(other, "cheat").status, 403);
}
