#pragma once
// A plain TCP connection to the loopback server for what an HTTP client library
// would not send: malformed headers, trickled or half-sent requests, idle sockets.
#include <string>

namespace servertest {

class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);
    // Reads until the peer closes or `timeoutMs` passes without data; what arrived.
    std::string readAll(int timeoutMs);
    // The status of the first HTTP reply line read within `timeoutMs`, or 0.
    int readStatus(int timeoutMs);
    // True when the server closed the connection within `timeoutMs`.
    bool closedByPeer(int timeoutMs);

private:
    int fd_ = -1;
};

}  // namespace servertest
