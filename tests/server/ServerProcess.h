#pragma once
// Runs the built kestrun-server executable as a child process on a free port, for
// tests that kill it (SIGKILL) and start it again on the same data folder.
#include <sys/types.h>

#include <string>
#include <vector>

namespace servertest {

class ServerProcess {
public:
    ServerProcess(std::string dataDir, std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    // Starts the server and waits for its "listening" line; returns the port or -1.
    int start();
    void kill9();
    // SIGTERM and wait; the exit status.
    int stop();
    int port() const { return port_; }

private:
    std::string dataDir_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = -1;
};

}  // namespace servertest
