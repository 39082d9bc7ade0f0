#pragma once
// A stand-in in front of the real server: every request goes on to it and its
// answer comes back, except where the test answers instead (before) or changes
// the real answer (after).
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class StandInServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };
  // `index`: how many requests of that path came before this one.
  using Before = std::function<std::optional<Reply>(const std::string& path, int index)>;
  using After = std::function<void(const std::string& path, int index, Reply& reply)>;

  StandInServer(int serverPort, Before before, After after = {})
      : _serverPort(serverPort), _before(std::move(before)), _after(std::move(after)) {
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
      int index = 0;
      {
        std::lock_guard<std::mutex> lock(_m);
        index = _counts[req.path]++;
      }
      std::optional<Reply> reply = _before ? _before(req.path, index) : std::nullopt;
      if (!reply) {
        httplib::Client upstream("127.0.0.1", _serverPort);
        upstream.set_read_timeout(std::chrono::seconds(30));
        auto r = req.method == "GET" ? upstream.Get(req.path) : upstream.Post(req.path, req.body, "application/json");
        reply = r ? Reply{r->status, r->body} : Reply{502, ""};
        if (r && _after) _after(req.path, index, *reply);
      }
      res.status = reply->status;
      if (!reply->body.empty()) res.set_content(reply->body, "application/json");
    };
    _server.Get(R"(.*)", forward);
    _server.Post(R"(.*)", forward);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~StandInServer() {
    _server.stop();
    _thread.join();
  }
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  int port() const { return _port; }
  // Requests of paths that end with `suffix` ("/getrules" counts every player's).
  int count(const std::string& suffix) const {
    std::lock_guard<std::mutex> lock(_m);
    int n = 0;
    for (const auto& [path, c] : _counts)
      if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) n += c;
    return n;
  }

 private:
  int _serverPort;
  Before _before;
  After _after;
  mutable std::mutex _m;
  std::map<std::string, int> _counts;
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};
