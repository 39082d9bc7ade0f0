/*
 * Binds before starting the serving thread, so port is settled when the constructor returns;
 * stop() ends the serving loop, then joins.
 */
#include "support/InProcessServer.h"

namespace testsupport {

InProcessServer::InProcessServer(const std::filesystem::path& dataDir, devserver::HashCost hashCost,
                                 const std::string& seedDir) {
  devserver::ServerConfig config;
  config.dataDir = dataDir.string();
  if (!seedDir.empty()) config.seedDir = seedDir;
  config.port = 0;
  config.hashCost = hashCost;
  game = std::make_unique<devserver::GameServer>(config);
  http = std::make_unique<devserver::HttpServer>(*game);
  port = http->bind("127.0.0.1", 0);
  // Without a bound port no thread starts, and ok() answers false.
  if (port > 0) _thread = std::thread([this] { http->run(); });
}

InProcessServer::~InProcessServer() { stop(); }

void InProcessServer::stop() {
  if (http) http->stop();
  // joinable() lets stop() run again from the destructor.
  if (_thread.joinable()) _thread.join();
}

}  // namespace testsupport
