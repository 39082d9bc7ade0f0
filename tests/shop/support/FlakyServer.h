/*
 * Runs a small blocking HTTP server on one background thread, so a test can make its client fail
 * or succeed at will. The constructor binds and listens before it starts the thread, so base() is
 * usable as soon as the object exists. The thread takes one connection at a time: it reads the
 * request, counts its path, then answers or just closes. The test thread shares only the atomic
 * flags and the mutex-guarded counts with it.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace shoptest {

// A loopback HTTP server that, while down, drops every connection without
// an answer (a transport failure for the client), and while up answers
// every request with 200 and a fixed JSON body. Counts requests per path.
class FlakyServer {
 public:
  explicit FlakyServer(std::string body) : _body(std::move(body)) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    ::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    ::listen(_fd, 16);
    _thread = std::thread([this] { run(); });
  }
  ~FlakyServer() {
    // An idle loop sees the flag within its 20 ms poll. The join comes before the close so the
    // thread cannot poll a closed descriptor.
    _stop = true;
    _thread.join();
    ::close(_fd);
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  int count(const std::string& path) {
    std::lock_guard<std::mutex> lock(_m);
    // A path never requested gives 0, because operator[] inserts a zero entry; that is also why
    // this method is not const.
    return _counts[path];
  }
  std::atomic<bool> down{true};

 private:
  void run() {
    while (!_stop) {
      pollfd p{_fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(_fd, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[4096];
      // Headers, then the body by its length.
      std::size_t want = std::string::npos;
      for (;;) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 500) <= 0) break;
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<std::size_t>(n));
        auto end = req.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        // Worked out once, when the blank line first arrives: headers ending at offset 100 with a
        // Content-Length of 20 give 100 + 4 + 20 = 124 bytes to wait for.
        if (want == std::string::npos) {
          std::size_t length = 0;
          auto cl = req.find("Content-Length:");
          if (cl != std::string::npos && cl < end) length = std::stoul(req.substr(cl + 15));
          want = end + 4 + length;
        }
        if (req.size() >= want) break;
      }
      const auto sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
      // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so this takes 2 characters from 5: "/a".
      const std::string path = sp1 == std::string::npos ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
      {
        std::lock_guard<std::mutex> lock(_m);
        _counts[path]++;
      }
      // Read after the count, so a dropped request is counted as well.
      if (!down) {
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(_body.size()) +
            "\r\nConnection: close\r\n\r\n" + _body;
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      ::close(c);
    }
  }
  std::string _body;
  int _fd = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
  std::mutex _m;
  std::map<std::string, int> _counts;
};

}  // namespace shoptest
