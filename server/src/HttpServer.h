#pragma once
// The HTTP front of the game server: routes the protocol's paths to GameServer and
// answers JSON. Event-driven (libmicrohttpd, a few polling threads over epoll), so an
// idle or slow socket costs a file descriptor, never a worker: a request must arrive
// whole (line, headers and body) within a deadline, an idle keep-alive connection is
// closed after a while, and password hashing runs off the polling threads. Request
// paths are never logged with their session id, bodies never.
#include <memory>
#include <string>

namespace devserver {

class GameServer;

class HttpServer {
public:
    explicit HttpServer(GameServer& game);
    ~HttpServer();
    // Starts listening; port 0 takes any free port. Returns the bound port, or -1.
    int bind(const std::string& host, int port);
    // Blocks until stop(); the requests are served by the server's own threads.
    void run();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
