// kestrun-server: the local development game server.
#include <csignal>
#include <iostream>
#include <vector>

#include <pthread.h>

#include "GameServer.h"
#include "HttpServer.h"
#include "ServerConfig.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    devserver::ServerConfig config;
    std::string error;
    if (!devserver::parseServerArgs(args, config, error)) {
        std::cerr << error;
        return args.size() == 1 && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;
    }
    // SIGINT and SIGTERM are taken by this thread alone (sigwait below); every thread
    // started from here on inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        devserver::GameServer game(config);
        devserver::HttpServer http(game);
        int port = http.bind(config.host, config.port);
        if (port < 0) {
            std::cerr << "kestrun-server: cannot listen on " << config.host << ":" << config.port << "\n";
            return 1;
        }
        // The one line a starter waits for: the address is ready.
        std::cout << "kestrun-server listening on " << config.host << ":" << port << std::endl;
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::cerr << "kestrun-server: stopping on signal " << sig << "\n";
        http.stop();
    } catch (const std::exception& e) {
        std::cerr << "kestrun-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
