/*
 * Answers HTTP on a loopback port with replies looked up by path, and logs what came in so that a
 * test can assert on it afterwards. The constructor returns only once the server runs on its own
 * thread, so a test can send at once. Handlers run on the server's threads while the test calls
 * on(), seen() and count() from its own, so _m guards the three containers they share.
 */
#pragma once
#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// A loopback HTTP server whose answers a test scripts per path. Every
// request is recorded (method, path, parsed body) for the test to check.
class ScriptedServer {
 public:
  struct Reply {
    int status = 200;
    std::string body = "{\"ok\":true}";
    int trickleMs = 0;                             // > 0: the body goes out one byte at a time, this far apart
    std::string contentType = "application/json";  // other types go uncompressed
  };
  struct Seen {
    std::string method;
    std::string path;
    nlohmann::json body;
  };
  using Script = std::function<Reply(const Seen&, int callIndex)>;

  ScriptedServer() {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      // Parsed without exceptions: a body that is not JSON, such as the empty one of a GET, is
      // recorded as a discarded value instead of throwing inside the handler.
      Seen seen{req.method, req.path, nlohmann::json::parse(req.body, nullptr, false)};
      Reply reply;
      {
        std::lock_guard<std::mutex> lock(_m);
        // Post-increment: the first request on a path gets index 0, after which count() returns 1.
        // Paths without a script are counted too.
        int index = _counts[req.path]++;
        _seen.push_back(seen);
        auto it = _scripts.find(req.path);
        // The script runs with _m held, and std::mutex is not recursive, so a script must not call
        // on(), seen() or count() itself.
        if (it != _scripts.end()) reply = it->second(seen, index);
      }
      res.status = reply.status;
      if (reply.trickleMs > 0) {
        res.set_chunked_content_provider(
            reply.contentType, [body = reply.body, ms = reply.trickleMs](size_t offset, httplib::DataSink& sink) {
              if (offset >= body.size()) {
                sink.done();
                return true;
              }
              // The wait comes before each byte, so a 10-byte body at 20 ms takes about 200 ms.
              std::this_thread::sleep_for(std::chrono::milliseconds(ms));
              return sink.write(body.data() + offset, 1);
            });
        return;
      }
      res.set_content(reply.body, reply.contentType);
    };
    _server.Get(R"(.*)", handler);
    _server.Post(R"(.*)", handler);
    _server.set_keep_alive_max_count(1);  // close after each reply, so stop() is quick
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // stop() makes listen_after_bind() return, which lets join() finish; destroying a thread that is
  // still joinable would end the program.
  ~ScriptedServer() {
    _server.stop();
    _thread.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void on(const std::string& path, Script s) {
    std::lock_guard<std::mutex> lock(_m);
    _scripts[path] = std::move(s);
  }
  void onJson(const std::string& path, const std::string& body, int status = 200) {
    on(path, [body, status](const Seen&, int) { return Reply{status, body}; });
  }
  std::vector<Seen> seen() const {
    std::lock_guard<std::mutex> lock(_m);
    return _seen;
  }
  int count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_m);
    auto it = _counts.find(path);
    return it == _counts.end() ? 0 : it->second;
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _m;
  std::map<std::string, Script> _scripts;
  std::map<std::string, int> _counts;
  std::vector<Seen> _seen;
};
