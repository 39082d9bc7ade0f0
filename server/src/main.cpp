// kestrun-server: the local development game server.
#include <csignal>
#include <iostream>
#include <vector>

#include "GameServer.h"
#include "HttpServer.h"
#include "ServerConfig.h"

namespace {
devserver::HttpServer* g_http = nullptr;
extern "C" void onSignal(int) {
    if (g_http) g_http->stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    devserver::ServerConfig config;
    std::string error;
    if (!devserver::parseServerArgs(args, config, error)) {
        std::cerr << error;
        return args.size() == 1 && (args[0] == "--help" || args[0] == "-h") ? 0 : 2;
    }
    try {
        devserver::GameServer game(config);
        devserver::HttpServer http(game);
        int port = http.bind(config.host, config.port);
        if (port < 0) {
            std::cerr << "kestrun-server: cannot listen on " << config.host << ":" << config.port << "\n";
            return 1;
        }
        g_http = &http;
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        // The one line a starter waits for: the address is ready.
        std::cout << "kestrun-server listening on " << config.host << ":" << port << std::endl;
        http.run();
        g_http = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "kestrun-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
