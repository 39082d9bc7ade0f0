/*
 * Builds a game from a config the test may adjust, serves it from a thread of its own and turns
 * each HTTP reply into an Answer. Requests with a body run through one chain: op adds the version,
 * post dumps the JSON, postText sends it and toAnswer parses the reply. The HTTP server is built
 * on a reference to the game, so it is created after the game and destroyed before it.
 */
#include "ServerHarness.h"

#include <gtest/gtest.h>

#include <chrono>

namespace servertest {

// Status 0 means that no reply came, and a discarded body is one that did not parse. Empty objects
// and arrays still count as good.
bool Answer::good() const {
    if (status >= 400 || status == 0) return false;
    if (body.is_discarded() || body.is_null()) return false;
    if (body.is_boolean() && !body.get<bool>()) return false;
    if (body.is_number() && body.get<double>() == 0) return false;
    if (body.is_string() && body.get<std::string>().empty()) return false;
    // All three fields must be there and not null; an object with only "msg" stays good. The
    // contains checks come first because reading a missing key of a const json is undefined.
    if (body.is_object() && body.contains("msg") && body.contains("service") && body.contains("type") &&
        !body["msg"].is_null() && !body["service"].is_null() && !body["type"].is_null())
        return false;
    return true;
}

// The process id keeps test programs running side by side apart. Within one process, harnesses
// alive together need different names, or the second would delete the first one's folder.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("kestrun-server-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

ServerHarness::ServerHarness(const std::string& name, bool devMode,
                             const std::function<void(devserver::ServerConfig&)>& tune) {
    dataDir = freshDataDir(name);
    devserver::ServerConfig config;
    config.dataDir = dataDir.string();
    config.port = 0;
    config.devMode = devMode;
    config.hashCost = devserver::HashCost::minimal();
    // Runs after the defaults are set, so a test can override them, and before the game is built
    // from them.
    if (tune) tune(config);
    game_ = std::make_unique<devserver::GameServer>(config);
    http_ = std::make_unique<devserver::HttpServer>(*game_);
    // Port 0 lets the system pick a free one. port_ must be set before the polling below uses it.
    port_ = http_->bind("127.0.0.1", 0);
    thread_ = std::thread([this] { http_->run(); });
    // Wait until it answers.
    for (int i = 0; i < 200; ++i) {
        // A refused connection gives status 0 and counts as not ready yet.
        if (get("/ping").status == 200) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerHarness::~ServerHarness() {
    // Stopping lets run() return; without it the join would wait forever.
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
    game_.reset();
    std::filesystem::remove_all(dataDir);
}

static Answer toAnswer(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = json::parse(r->body, nullptr, false);
    return a;
}

Answer ServerHarness::postText(const std::string& path, const std::string& body, const std::string& key) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(20, 0);
    httplib::Headers headers;
    if (!key.empty()) headers.emplace("Idempotency-Key", key);
    return toAnswer(cli.Post(path.c_str(), headers, body, "application/json"));
}

Answer ServerHarness::post(const std::string& path, const json& body, const std::string& key) {
    return postText(path, body.dump(), key);
}

Answer ServerHarness::get(const std::string& path) {
    httplib::Client cli("127.0.0.1", port_);
    return toAnswer(cli.Get(path.c_str()));
}

Answer ServerHarness::op(const std::string& sid, const std::string& name, json body, const std::string& key) {
    // Overwrites a version the caller has put in; "appendghost" bodies go out unchanged.
    if (name != "appendghost") body["clientversion"] = 3;
    return post("/player/" + sid + "/" + name, body, key);
}

std::string ServerHarness::newPlayer() {
    Answer reg = post("/auth/register", json{{"password", "muvo"}, {"clientversion", 3}});
    EXPECT_TRUE(reg.good());
    // The account's own password comes from the reply and differs from the registration password
    // sent. The next newPlayer call overwrites it, so a test needing it later must copy it first.
    lastPassword = reg.body.value("password", "");
    Answer login = post("/auth/login", json{{"password", lastPassword}, {"clientversion", 3}});
    EXPECT_TRUE(login.good());
    return login.body.value("sessionid", "");
}

json ServerHarness::finishRandomRace(const std::string& sid, const json& me) {
    json t = op(sid, "getrandomticket").body;
    return op(sid, "finishrace",
              json{{"mytime", 40.0}, {"styles", json::object()}, {"ticketid", t["_id"]}, {"carid", me["cardbids"][0]}})
        .body;
}

}  // namespace servertest
