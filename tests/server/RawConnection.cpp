/*
 * Opens one TCP socket to the loopback address and lets a test write raw bytes, then watch the
 * answer or the close. The descriptor is the only state: after a failed connect it is -1, and
 * sending or reading then gives up with false, an empty string or 0. Reads wait in poll before
 * each recv, so the time-out limits each silent gap, not the whole call.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace servertest {

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        // Keeps the destructor from closing the same descriptor number twice.
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the test process.
        ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::readAll(int timeoutMs) {
    std::string out;
    char buf[4096];
    while (fd_ >= 0) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) break;
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

int RawConnection::readStatus(int timeoutMs) {
    std::string got;
    char buf[4096];
    while (fd_ >= 0 && got.find("\r\n") == std::string::npos) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return 0;
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) return 0;
        got.append(buf, static_cast<std::size_t>(n));
    }
    // "HTTP/1.1 400 Bad Request"
    auto sp = got.find(' ');
    // In "HTTP/1.1 400" the space is at index 8, so parsing starts at 9 and stops after 400.
    return sp == std::string::npos ? 0 : std::atoi(got.c_str() + sp + 1);
}

bool RawConnection::closedByPeer(int timeoutMs) {
    char buf[4096];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Pending data is discarded first; a recv error, such as a reset, counts as closed too.
        if (n <= 0) return true;
    }
}

}  // namespace servertest
