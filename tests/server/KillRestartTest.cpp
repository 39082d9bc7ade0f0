// The server is killed (SIGKILL) in the middle of a burst of purchases and races and
// started again: every acknowledged change is there and nothing is half-applied.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "ServerHarness.h"
#include "ServerProcess.h"

using servertest::json;
using servertest::ServerProcess;

namespace {

// Opens a new connection for every request and only reads port while doing so, so one Client can
// be shared by several threads. A server started again may listen elsewhere, so port has to be set
// anew, or a new Client made, after each restart.
struct Client {
    int port;
    // The timeouts keep a thread from hanging on a killed server: after about two seconds of
    // connecting or five of reading, the Result comes back empty, and it must be tested before it
    // is dereferenced.
    httplib::Result post(const std::string& path, const json& body) {
        httplib::Client cli("127.0.0.1", port);
        cli.set_connection_timeout(2, 0);
        cli.set_read_timeout(5, 0);
        return cli.Post(path.c_str(), body.dump(), "application/json");
    }
    // Folds every failure, no answer as well as any status but 200, into a null json, so callers
    // test is_null(). Reading a string straight out of that null, as the setup code does with
    // "password" and "sessionid", throws and so fails the test at once. Use post where the status
    // itself matters.
    json ok(const std::string& path, const json& body) {
        auto r = post(path, body);
        if (!r || r->status != 200) return json();
        return json::parse(r->body, nullptr, false);
    }
};

// What one player was told had succeeded. During the burst each record is touched by its own
// thread alone and the main thread reads it only after the join, so the plain int and set need no
// lock.
struct PlayerRun {
    std::string password, sid, id, car;
    int ackedBuys = 0;
    std::set<std::string> ackedRaces;  // ticket ids
};

// Adds up the currencyA of the four parts of a race's loot; a part or an amount that is absent
// counts as 0. With 100 in targetLoot, 50 in collectedLoot and no bonuses the race paid 150.
double paid(const json& loot) {
    double sum = 0;
    for (const char* k : {"targetLoot", "targetBonus", "collectedLoot", "adBonus"})
        sum += loot.value(k, json::object()).value("currencyA", 0.0);
    return sum;
}

}  // namespace

TEST(ServerKill, AcknowledgedChangesSurviveAKillAndNothingIsHalfApplied) {
    auto dir = servertest::freshDataDir("kill");
    ServerProcess server(dir.string());
    ASSERT_GT(server.start(), 0);
    Client client{server.port()};

    // The vector gets its full size here and must not grow afterwards: the threads hold references
    // to its elements.
    std::vector<PlayerRun> players(4);
    // The balances are noted after the cheat below, so what it grants is part of the starting
    // amount and not of the sum checked at the end.
    std::map<std::string, double> startA, startP;
    for (auto& p : players) {
        p.password = client.ok("/auth/register", json{{"password", "muvo"}, {"clientversion", 3}})["password"];
        p.sid = client.ok("/auth/login", json{{"password", p.password}})["sessionid"];
        ASSERT_FALSE(client.ok("/player/" + p.sid + "/cheat", json{{"clientversion", 3}}).is_null());
        json me = client.ok("/player/" + p.sid + "/get", json{{"clientversion", 3}});
        p.id = me["_id"];
        p.car = me["cardbids"][0];
        startA[p.id] = me["resources"]["currencyA"];
        startP[p.id] = me["resources"]["premium"];
    }

    // Shared by all the threads: stop ends their loops, and acks is the total the main thread
    // polls to time the kill.
    std::atomic<bool> stop{false};
    std::atomic<int> acks{0};
    std::vector<std::thread> threads;
    // Capturing p by reference binds the thread to the vector's element, not to the loop variable,
    // so it stays valid after the loop has moved on.
    for (auto& p : players)
        threads.emplace_back([&client, &p, &stop, &acks] {
            for (int i = 0; i < 100000 && !stop; ++i) {
                std::string base = "/player/" + p.sid + "/";
                // "seq" makes each purchase a new request rather than a re-send.
                // Every other round, so that races pay for the purchases and no premium fill-up happens.
                if (i % 2 == 0 &&
                    !client.ok(base + "buyitem", json{{"itemid", "retry"}, {"seq", i}, {"clientversion", 3}})
                         .is_null()) {
                    // Counted only once the 200 has been read. A purchase the server stored but
                    // could not answer before the kill is left out, which is why the checks below
                    // allow one more than this.
                    ++p.ackedBuys;
                    ++acks;
                }
                // A round without a ticket is simply tried again; it is stop, or a failed
                // finishrace further down, that ends the loop.
                json t = client.ok(base + "getrandomticket", json{{"clientversion", 3}});
                if (t.is_null()) continue;
                json fin = client.ok(base + "finishrace", json{{"mytime", 40.0},
                                                               {"styles", {{"frontflips", i % 3}}},
                                                               {"ticketid", t["_id"]},
                                                               {"carid", p.car},
                                                               {"clientversion", 3}});
                if (!fin.is_null() && fin.contains("loot")) {
                    p.ackedRaces.insert(t["_id"].get<std::string>());
                    ++acks;
                }
                // Once the car has gone to the mechanic no race pays for the purchases any more.
                if (fin.is_null()) break;
            }
        });
    // The server is killed in the middle of the burst, once half of what the
    // players can do before their cars go to the mechanic is acknowledged.
    for (int i = 0; i < 6000 && acks < 30; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The kill must come before stop is set. The other way round the threads would finish their
    // rounds and leave, and the signal could hit an idle server with nothing in flight.
    server.kill9();
    stop = true;
    // After the join nobody writes to players any more, so the counts can be read.
    for (auto& t : threads) t.join();
    int acked = 0;
    for (auto& p : players) acked += p.ackedBuys + static_cast<int>(p.ackedRaces.size());
    EXPECT_GT(acked, 20) << "the burst was too short to mean anything";

    // A second process on the same data folder: whatever it knows of the players can only have
    // come from disk.
    ServerProcess again(dir.string());
    ASSERT_GT(again.start(), 0);
    Client after{again.port()};
    for (auto& p : players) {
        std::string sid = after.ok("/auth/login", json{{"password", p.password}})["sessionid"];
        json me = after.ok("/player/" + sid + "/get", json{{"clientversion", 3}});
        ASSERT_FALSE(me.is_null());
        int stack = 0;
        for (const auto& e : me["inventory"])
            if (e["tid"] == "retry") stack = e["stack"];
        // Acknowledged purchases are all there; at most the one in flight got in unanswered.
        EXPECT_GE(stack, p.ackedBuys);
        // A player's thread waits for each answer before it sends the next request, so one
        // purchase at most can be stored but unacknowledged: with 6 acknowledged the stack is 6 or
        // 7.
        EXPECT_LE(stack, p.ackedBuys + 1);
        for (const auto& t : p.ackedRaces)
            EXPECT_FALSE(
                after.ok("/player/" + sid + "/getticketdata", json{{"id", t}, {"clientversion", 3}}).is_null());
        p.sid = sid;
    }
    // Stopped first, so that the database file is read below while no server is working on it.
    again.stop();

    // Money balances exactly against what the database says was bought and raced.
    devserver::Database db((dir / "kestrun.sqlite").string(), false);
    {
        devserver::Statement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
    for (auto& p : players) {
        devserver::Statement me(db, "SELECT doc FROM players WHERE id = ?");
        me.bind(1, p.id);
        ASSERT_TRUE(me.step());
        json doc = json::parse(me.text(0));
        int stack = 0;
        for (const auto& e : doc["inventory"])
            if (e["tid"] == "retry") stack = e["stack"];
        // The stack comes from the database, so an unanswered purchase is charged here too, at 300
        // apiece. It takes for granted that the player held no retry before the burst. Starting
        // from 10000 with 2 retries and two races that paid 250 each, the balance must be 10000 -
        // 600 + 500 = 9900; an item stored without its charge would be off by 300.
        double expected = startA[p.id] - 300.0 * stack;
        int finished = 0;
        devserver::Statement tickets(db, "SELECT doc FROM tickets WHERE player_id = ?");
        tickets.bind(1, p.id);
        while (tickets.step()) {
            json t = json::parse(tickets.text(0));
            // A ticket drawn but not raced to the end has paid nothing and stays out of the sum.
            if (t.value("state", "") != "finished") continue;
            ++finished;
            expected += paid(t["loot"]);
        }
        EXPECT_GE(finished, static_cast<int>(p.ackedRaces.size()));
        EXPECT_LE(finished, static_cast<int>(p.ackedRaces.size()) + 1);
        // Compares to within a few units in the last place, since the sum is built up in floating
        // point and possibly in another order than the server's.
        EXPECT_DOUBLE_EQ(doc["resources"]["currencyA"].get<double>(), expected) << p.id;
        EXPECT_EQ(doc["resources"]["premium"].get<double>(), startP[p.id]) << "a fill-up would upset the balance";
        EXPECT_EQ(doc["inventory"].is_array(), true);
    }
    std::filesystem::remove_all(dir);
}

TEST(ServerKill, TheExecutableCreatesItsDataFolderHonoursFlagsAndStopsCleanly) {
    // Two levels below the test's own folder, so the server has to create the path itself.
    auto dir = servertest::freshDataDir("exe") / "nested" / "data";
    ServerProcess server(dir.string(), {"--no-dev-mode", "--registration-password", "zora"});
    ASSERT_GT(server.start(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "kestrun.sqlite"));
    Client c{server.port()};
    // A null would also come from a dead server; the registration with the right password just
    // after it shows that it was the password that was refused.
    EXPECT_TRUE(c.ok("/auth/register", json{{"password", "muvo"}}).is_null());
    json reg = c.ok("/auth/register", json{{"password", "zora"}});
    ASSERT_FALSE(reg.is_null());
    std::string sid = c.ok("/auth/login", json{{"password", reg["password"]}})["sessionid"];
    // Goes through post because ok would turn the 403 into a plain null.
    auto cheat = c.post("/player/" + sid + "/cheat", json{{"clientversion", 3}});
    ASSERT_TRUE(cheat);
    EXPECT_EQ(cheat->status, 403);
    EXPECT_EQ(server.stop(), 0);
    // Two parents up from nested/data is the folder freshDataDir gave, so the whole tree goes.
    std::filesystem::remove_all(dir.parent_path().parent_path());
}

TEST(ServerKill, ARepliedIdempotencyKeyIsStillAnsweredAfterAKill) {
    auto dir = servertest::freshDataDir("killkey");
    ServerProcess server(dir.string());
    ASSERT_GT(server.start(), 0);
    Client c{server.port()};
    json reg = c.ok("/auth/register", json{{"password", "muvo"}});
    ASSERT_FALSE(reg.is_null());
    std::string sid = c.ok("/auth/login", json{{"password", reg["password"]}})["sessionid"];
    ASSERT_FALSE(c.ok("/player/" + sid + "/cheat", json{{"clientversion", 3}}).is_null());
    // Asks for the port at each call, so the same lambda reaches the restarted server. It sends by
    // hand because Client::post takes no headers, and key and body must be identical both times.
    auto buy = [&] {
        httplib::Client cli("127.0.0.1", server.port());
        cli.set_read_timeout(5, 0);
        return cli.Post(("/player/" + sid + "/buyitem").c_str(),
                        httplib::Headers{{"Idempotency-Key", "0f1e2d3c4b5a69788796a5b4c3d2e1f0"}},
                        json{{"itemid", "retry"}, {"clientversion", 3}}.dump(), "application/json");
    };
    auto first = buy();
    ASSERT_TRUE(first && first->status == 200);
    server.kill9();
    ASSERT_GT(server.start(), 0);
    c.port = server.port();
    auto again = buy();
    ASSERT_TRUE(again && again->status == 200);
    // The whole body must match the first answer, so the reply itself, and not just the key, has
    // to outlive the process.
    EXPECT_EQ(again->body, first->body);
    json me = c.ok("/player/" + sid + "/get", json{{"clientversion", 3}});
    ASSERT_FALSE(me.is_null());
    // One retry, not two: the repeated request was answered without buying again.
    EXPECT_EQ(me["inventory"][0]["stack"], 1);
    EXPECT_EQ(server.stop(), 0);
    std::filesystem::remove_all(dir);
}
