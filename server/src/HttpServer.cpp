#include "HttpServer.h"

#include <httplib.h>

#include <netinet/tcp.h>

#include <chrono>
#include <iostream>

#include "ApiError.h"
#include "GameServer.h"

namespace devserver {

struct HttpServer::Impl {
    GameServer& game;
    httplib::Server server;
    explicit Impl(GameServer& g) : game(g) {}
};

namespace {
void send(httplib::Response& res, const Reply& r) {
    res.status = r.status;
    res.set_content(r.body, "application/json");
}

// "/player/<sid>/buycar" is logged as "/player/*/buycar".
std::string redacted(const httplib::Request& req) {
    if (req.path.rfind("/player/", 0) == 0 && req.matches.size() >= 3) return "/player/*/" + req.matches[2].str();
    return req.path.rfind("/player/", 0) == 0 ? "/player/*" : req.path;
}
}  // namespace

HttpServer::HttpServer(GameServer& game) : impl_(std::make_unique<Impl>(game)) {
    auto& s = impl_->server;
    GameServer& g = game;
    int threads = g.config().threads;
    if (threads > 0) s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_payload_max_length(8 * 1024 * 1024);
    s.set_keep_alive_timeout(5);
    s.set_keep_alive_max_count(1000);
    // Small replies go out at once instead of waiting for the peer's delayed ACK.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
    });
    s.Get("/ping", [&g](const httplib::Request&, httplib::Response& res) { send(res, g.ping()); });
    s.Post("/ping", [&g](const httplib::Request&, httplib::Response& res) { send(res, g.ping()); });
    s.Post("/auth/register",
           [&g](const httplib::Request& req, httplib::Response& res) { send(res, g.registerAccount(req.body)); });
    s.Post("/auth/login", [&g](const httplib::Request& req, httplib::Response& res) { send(res, g.login(req.body)); });
    s.Post("/watch", [&g](const httplib::Request& req, httplib::Response& res) { send(res, g.watch(req.body)); });
    s.Post("/leaderboard/get",
           [&g](const httplib::Request& req, httplib::Response& res) { send(res, g.leaderboard(req.body)); });
    s.Post(R"(/player/([A-Za-z0-9_-]{1,128})/([a-z]{1,40}))", [&g](const httplib::Request& req, httplib::Response& res) {
        send(res, g.playerOp(req.matches[1].str(), req.matches[2].str(), req.body));
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        res.set_content(errorRecord("no such path", res.status == 404 ? "notfound" : "badrequest", res.status),
                        "application/json");
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(errorRecord("internal error", "internal", 500), "application/json");
    });
    if (g.config().logRequests)
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::cerr << req.method << " " << redacted(req) << " " << res.status << "\n";
        });
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::bind(const std::string& host, int port) {
    if (port == 0) return impl_->server.bind_to_any_port(host);
    return impl_->server.bind_to_port(host, port) ? port : -1;
}

void HttpServer::run() { impl_->server.listen_after_bind(); }

void HttpServer::stop() {
    if (impl_->server.is_running()) impl_->server.stop();
}

}  // namespace devserver
