#pragma once
// Starts the development server inside the test process on a free loopback port with
// a fresh data folder, and talks to it over HTTP like the game client does.
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "HttpServer.h"

namespace servertest {

using json = nlohmann::json;

struct Answer {
    int status = 0;
    json body;
    // What the client counts as a good reply: status below 400, a JSON value that is
    // not null/false/0/"", and no error record.
    bool good() const;
};

std::filesystem::path freshDataDir(const std::string& name);

class ServerHarness {
public:
    explicit ServerHarness(const std::string& name, bool devMode = true,
                           const std::function<void(devserver::ServerConfig&)>& tune = {});
    ~ServerHarness();

    // `key`: the request's "Idempotency-Key" header; none when empty.
    Answer post(const std::string& path, const json& body, const std::string& key = {});
    Answer postText(const std::string& path, const std::string& body, const std::string& key = {});
    Answer get(const std::string& path);
    // Session operation "/player/<sid>/<op>"; adds "clientversion" 3 like the client.
    Answer op(const std::string& sid, const std::string& name, json body = json::object(), const std::string& key = {});
    // Registers a new account and logs in; returns the session id.
    std::string newPlayer();
    // Finishes a random ticket's race in 40 s with the player's first car;
    // returns the "finishrace" reply (its "updatedTrack" and "ghostid").
    json finishRandomRace(const std::string& sid, const json& me);
    std::string lastPassword;

    devserver::GameServer& game() { return *game_; }
    int port() const { return port_; }
    std::filesystem::path dataDir;

private:
    std::unique_ptr<devserver::GameServer> game_;
    std::unique_ptr<devserver::HttpServer> http_;
    std::thread thread_;
    int port_ = -1;
};

}  // namespace servertest
