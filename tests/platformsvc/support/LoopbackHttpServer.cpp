/*
 * Serves scripted HTTP replies over loopback sockets. One thread accepts connections and gives
 * each its own worker, which reads a request, calls the handler and writes the reply with whatever
 * delay, stall or trickle it asks for. The polls and sleeps run in short slices and recheck _stop,
 * which lets the destructor join every thread soon after setting it. The worker list is shared by
 * the accept thread and the destructor under _mutex.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

namespace {

// Port 0 asks the system for a free port; boundPort then reads which one it gave.
sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

int boundPort(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// send may take only part of the data, so this loops until all is out, and gives up quietly once
// the client is gone. MSG_NOSIGNAL matters: without it, writing to a closed connection raises
// SIGPIPE and ends the whole test process.
void sendAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::send(fd, p, left, MSG_NOSIGNAL);
    if (n <= 0) return;
    p += n;
    left -= static_cast<size_t>(n);
  }
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : _handler(std::move(handler)) {
  _listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a = loopback(0);
  ::bind(_listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(_listenFd, 16);
  _port = boundPort(_listenFd);
  // Started last, because the loop uses _listenFd. The socket already listens by now, so a client
  // may connect as soon as the constructor returns.
  _acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The order matters: the accept thread must end before the listening socket is closed and before
  // the workers are collected, or it could poll a closed descriptor or add a worker nobody joins.
  // A handler that does not return blocks the joins.
  _stop = true;
  _acceptThread.join();
  ::close(_listenFd);
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    workers.swap(_workers);
  }
  for (auto& t : workers) t.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int LoopbackHttpServer::closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  int port = boundPort(fd);
  ::close(fd);
  return port;
}

// Returns true if the full time passed and false if the server is stopping. It sleeps in 5 ms
// slices so that a long delay does not hold up the destructor.
bool LoopbackHttpServer::waitOrStop(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (_stop) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !_stop;
}

void LoopbackHttpServer::acceptLoop() {
  while (!_stop) {
    pollfd p{_listenFd, POLLIN, 0};
    // The 20 ms limit brings the loop back to check _stop even when no client connects.
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(_listenFd, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(_mutex);
    // The worker owns fd and closes it after serve, whichever way serve returns. Finished threads
    // stay in the list until the destructor joins them.
    _workers.emplace_back([this, fd] {
      serve(fd);
      ::close(fd);
    });
  }
}

void LoopbackHttpServer::serve(int fd) {
  std::string data;
  char buf[4096];
  size_t headerEnd = std::string::npos;
  // Appends the next bytes to data. False means stop, error or a client that closed, and serve
  // then gives up without a reply.
  auto readMore = [&]() {
    pollfd p{fd, POLLIN, 0};
    while (!_stop) {
      int r = ::poll(&p, 1, 20);
      if (r < 0) return false;
      if (r == 0) continue;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
      return true;
    }
    return false;
  };
  // Headers may arrive in pieces, even with the blank line split, so the whole buffer is searched
  // again after each read.
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (!readMore()) return;
  }
  Request req;
  std::string head = data.substr(0, headerEnd);
  size_t lineEnd = head.find("\r\n");
  std::string first = head.substr(0, lineEnd);
  size_t s1 = first.find(' ');
  size_t s2 = first.find(' ', s1 + 1);
  req.method = first.substr(0, s1);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from 4:
  // "/a?b=1".
  req.path = first.substr(s1 + 1, s2 - s1 - 1);
  size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t e = head.find("\r\n", pos);
    // The head was cut before the blank line, so its last header has no line ending of its own.
    if (e == std::string::npos) e = head.size();
    std::string line = head.substr(pos, e - pos);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      std::string value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(' '));
      req.headers[name] = value;
    }
    pos = e + 2;
  }
  size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
  // Part of the body may have come with the headers; the 4 is the blank line's "\r\n\r\n".
  while (data.size() < headerEnd + 4 + length) {
    if (!readMore()) return;
  }
  req.body = data.substr(headerEnd + 4, length);

  Reply reply = _handler(req);
  // Counted before the delay and the sending, so a request whose client gives up early is counted
  // as well.
  _served++;
  if (reply.delayMs > 0 && !waitOrStop(reply.delayMs)) return;
  std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
  if (reply.sendLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  for (const auto& [n, v] : reply.headers) out += n + ": " + v + "\r\n";
  out += "\r\n";
  if (reply.stallAfterHeadersMs > 0) {
    // With Content-Length sent, the client has been promised the full body but gets half, for
    // example 5 of 10 bytes, and waits until the connection closes.
    sendAll(fd, out + reply.body.substr(0, reply.body.size() / 2));
    waitOrStop(reply.stallAfterHeadersMs);
    return;
  }
  if (reply.trickleMs > 0) {
    sendAll(fd, out);
    for (char c : reply.body) {
      if (!waitOrStop(reply.trickleMs)) return;
      if (::send(fd, &c, 1, MSG_NOSIGNAL) != 1) return;
    }
    return;
  }
  sendAll(fd, out + reply.body);
}
