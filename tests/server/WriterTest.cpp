// The one writer: changes that queue together are committed together, a change that
// fails is undone alone, nobody hears of a change before it is committed, and reads
// answer while the writer waits.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "Database.h"
#include "GameServer.h"
#include "ServerHarness.h"
#include "Writer.h"

using servertest::json;
using servertest::ServerHarness;

namespace {

// Whether another connection (one that reads what is committed) sees the row.
bool committedRow(const std::string& file, const std::string& name) {
    devserver::Database reader(file, false, true);
    devserver::Statement s(reader, "SELECT 1 FROM rows WHERE name = ?");
    s.bind(1, name);
    return s.step();
}

}  // namespace

TEST(ServerWriter, AChangeThatFailsIsUndoneAloneAndTheOthersAreCommittedBeforeTheyAreAnswered) {
    auto dir = servertest::freshDataDir("writer-group");
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "rows.sqlite").string();
    devserver::Database db(file, false);
    db.exec("CREATE TABLE rows (name TEXT PRIMARY KEY)");
    std::atomic<int> undone{0};
    struct Heard {
        int status = 0;
        bool committed = false;
    };
    std::map<std::string, Heard> heard;  // written by the writer's thread only, read after it stopped
    {
        devserver::Writer writer(
            db,
            [](const std::string&, std::exception_ptr) {
                return devserver::Reply{500, "{}"};
            },
            [&undone] { ++undone; });
        auto insert = [&db](const std::string& name) {
            devserver::Statement(db, "INSERT INTO rows (name) VALUES (?)").bind(1, name).run();
        };
        auto answer = [&heard, &file](const std::string& name) {
            return [&heard, &file, name](devserver::Reply r) {
                heard[name] = Heard{r.status, committedRow(file, name)};
            };
        };
        // The first change holds the writer until the others have queued behind it.
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        writer.post(
            "first",
            [&, open] {
                open.wait();
                insert("first");
                return devserver::Reply{200, "{}"};
            },
            answer("first"));
        writer.post(
            "second",
            [&] {
                insert("second");
                return devserver::Reply{200, "{}"};
            },
            answer("second"));
        writer.post(
            "refused",
            [&]() -> devserver::Reply {
                insert("refused");  // written, then refused: must not stay
                throw std::runtime_error("refused halfway");
            },
            answer("refused"));
        writer.post(
            "third",
            [&] {
                insert("third");
                return devserver::Reply{200, "{}"};
            },
            answer("third"));
        gate.set_value();
        writer.stop();  // applies every queued change first
    }
    ASSERT_EQ(heard.size(), 4u);
    for (const char* name : {"first", "second", "third"}) {
        EXPECT_EQ(heard[name].status, 200) << name;
        EXPECT_TRUE(heard[name].committed) << name << " was answered before its commit";
        EXPECT_TRUE(committedRow(file, name)) << name;
    }
    EXPECT_EQ(heard["refused"].status, 500);
    EXPECT_FALSE(committedRow(file, "refused"));
    EXPECT_EQ(undone.load(), 1);
    std::filesystem::remove_all(dir);
}

// A race finish waits for the writer, which waits for the database (another connection
// holds its write lock); a "get" of the same player is answered meanwhile.
TEST(ServerWriter, ReadsAnswerWhileTheWriterWaitsForTheDatabase) {
    ServerHarness s("writer-reads");
    const std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    ASSERT_TRUE(me.contains("randomticketid")) << me.dump();

    devserver::Database locker((s.dataDir / "kestrun.sqlite").string(), false);
    locker.exec("BEGIN IMMEDIATE");
    std::promise<devserver::Reply> finished;
    auto finish = finished.get_future();
    std::atomic<bool> answered{false};
    bool queued = false;
    json body = {{"mytime", 40.0},
                 {"styles", json::object()},
                 {"ticketid", me["randomticketid"]},
                 {"carid", me["cardbids"][0]},
                 {"clientversion", 3}};
    auto now = s.game().playerOp(sid, "finishrace", body.dump(), "00112233445566778899aabbccddeeff",
                                 devserver::Later{[&queued] { queued = true; },
                                                  [&](devserver::Reply r) {
                                                      answered = true;
                                                      finished.set_value(std::move(r));
                                                  }});
    ASSERT_FALSE(now.has_value()) << now->body;
    ASSERT_TRUE(queued);

    auto read = s.op(sid, "get");
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body.value("_id", ""), me["_id"]);
    EXPECT_FALSE(answered.load()) << "the finish was answered while the database was locked";

    locker.exec("ROLLBACK");
    devserver::Reply reply = finish.get();
    EXPECT_EQ(reply.status, 200) << reply.body;
    EXPECT_TRUE(json::parse(reply.body).contains("loot"));
}

// A data folder from before each track's demand was kept beside it: the demands are set
// at the start, from the parts, and a newcomer's tickets keep to tracks within reach.
TEST(ServerWriter, AnOlderDataFolderGetsItsTrackDemandsAtTheStart) {
    auto dir = servertest::freshDataDir("writer-demand");
    devserver::ServerConfig config;
    config.dataDir = dir.string();
    config.hashCost = devserver::HashCost::minimal();
    const std::string file = (dir / "kestrun.sqlite").string();
    { devserver::GameServer first(config); }
    {
        devserver::Database db(file, false);
        db.exec("ALTER TABLE tracks DROP COLUMN demand");
        db.exec("DELETE FROM meta WHERE key = 'trackdemand'");
    }
    devserver::GameServer game(config);
    devserver::Catalogue catalogue(config.seedDir);
    // A newcomer is at level 1.
    const int newcomerReach = 1 + catalogue.economy().value("ticketlevelreach", 2);
    int demanding = 0;
    {
        devserver::Database db(file, false, true);
        devserver::Statement s(db, "SELECT doc, demand FROM tracks");
        int tracks = 0;
        while (s.step()) {
            json track = json::parse(s.text(0));
            EXPECT_EQ(s.integer(1), catalogue.trackDemand(track["trackpartids"])) << track["_id"];
            demanding += s.integer(1) > newcomerReach ? 1 : 0;
            ++tracks;
        }
        EXPECT_EQ(tracks, 4);
    }
    EXPECT_GT(demanding, 0) << "the seed has a track beyond a newcomer's reach";

    json reg = json::parse(game.registerAccount(R"({"password":"muvo"})").body);
    json login = json::parse(game.login(json{{"password", reg["password"]}}.dump()).body);
    const std::string sid = login["sessionid"];
    for (int draw = 0; draw < 4; ++draw) {
        json ticket = json::parse(game.playerOp(sid, "skiptrack", R"({"clientversion":3})").body);
        ASSERT_TRUE(ticket.contains("track")) << ticket.dump();
        EXPECT_LE(catalogue.trackDemand(ticket["track"]["trackpartids"]), newcomerReach) << ticket["track"]["_id"];
    }
    std::filesystem::remove_all(dir);
}
