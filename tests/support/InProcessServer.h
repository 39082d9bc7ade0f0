#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "HttpServer.h"

namespace testsupport {

// The development server inside this process on a free loopback port, its
// data in a folder of its own (made on first start with the seed data).
// Password hashing is at its cheapest unless told otherwise.
class InProcessServer {
 public:
  // seedDir: the seed data to start from; empty: the sources' server/data.
  explicit InProcessServer(const std::filesystem::path& dataDir,
                           devserver::HashCost hashCost = devserver::HashCost::minimal(),
                           const std::string& seedDir = {});
  ~InProcessServer();  // stops it
  InProcessServer(const InProcessServer&) = delete;
  InProcessServer& operator=(const InProcessServer&) = delete;

  bool ok() const { return port > 0; }
  void stop();

  std::unique_ptr<devserver::GameServer> game;
  std::unique_ptr<devserver::HttpServer> http;
  int port = -1;

 private:
  std::thread _thread;
};

}  // namespace testsupport
