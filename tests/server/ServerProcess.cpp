/*
 * Spawns the server with its output on a pipe, learns the port from the first line and ends the
 * process by signal. Both ways of ending it reap the child and reset pid_, so ending it twice does
 * nothing and start can be called again.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

extern char** environ;

namespace servertest {

ServerProcess::ServerProcess(std::string dataDir, std::vector<std::string> extraArgs)
    : dataDir_(std::move(dataDir)), extra_(std::move(extraArgs)) {}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) kill9();
}

int ServerProcess::start() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::vector<std::string> args = {KESTRUN_SERVER_EXE, "--data", dataDir_, "--port", "0", "--hash-cost", "min"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn is
    // done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end open, the read below would never see end of file if the child
    // died before printing its line.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid_ = -1;
        return -1;
    }
    // "kestrun-server listening on 127.0.0.1:<port>"
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    auto colon = line.rfind(':');
    port_ = colon == std::string::npos ? -1 : std::atoi(line.c_str() + colon + 1);
    return port_ > 0 ? port_ : -1;
}

void ServerProcess::kill9() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

int ServerProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace servertest
