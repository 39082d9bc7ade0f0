#pragma once
// The HTTP front of the game server: routes the protocol's paths to GameServer and
// answers JSON. Request paths are never logged with their session id, bodies never.
#include <memory>
#include <string>

namespace devserver {

class GameServer;

class HttpServer {
public:
    explicit HttpServer(GameServer& game);
    ~HttpServer();
    // Binds; port 0 takes any free port. Returns the bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); call after bind().
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
