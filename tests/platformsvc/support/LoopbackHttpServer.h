#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client. Each
// connection gets one request and one reply, then is closed. Handlers run on
// the server's threads.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;                            // with the query
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;              // wait before sending anything
    int stallAfterHeadersMs = 0;  // send headers and part of the body, then wait
    int trickleMs = 0;            // send the body one byte at a time, this far apart
    bool sendLength = true;       // false: no Content-Length, the body ends with the connection
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return _port; }
  std::string url(const std::string& path) const;
  int requestsServed() const { return _served.load(); }

  // A port on which nothing listens (bound, then closed).
  static int closedPort();

 private:
  void acceptLoop();
  void serve(int fd);
  bool waitOrStop(int ms);

  Handler _handler;
  int _listenFd = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::atomic<int> _served{0};
  std::thread _acceptThread;
  std::mutex _mutex;
  std::vector<std::thread> _workers;
};
