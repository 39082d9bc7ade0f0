#pragma once
// The client as the application wires it against the local development
// server, run inside the test process on a free loopback port.
#include <memory>
#include <string>
#include <thread>

#include "ClientFixture.h"
#include "GameServer.h"
#include "HttpServer.h"

class DevServerFixture : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    devserver::ServerConfig config;
    config.dataDir = (folder / "server").string();
    config.port = 0;
    config.hashCost = devserver::HashCost::minimal();
    game = std::make_unique<devserver::GameServer>(config);
    http = std::make_unique<devserver::HttpServer>(*game);
    port = http->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { http->run(); });
    connectClient();
  }
  void TearDown() override {
    ServerAPI::destroyInstance();  // no request left running against the server
    if (http) http->stop();
    if (thread.joinable()) thread.join();
    http.reset();
    game.reset();
    ClientFixture::TearDown();
  }
  // Points the client's request layer at the server; a test may put something between.
  virtual void connectClient() { connectClientTo(port); }
  static void connectClientTo(int clientPort) {
    ServerAPI::init("http://127.0.0.1:" + std::to_string(clientPort), "", 3, 3, 15000);
  }

  std::unique_ptr<devserver::GameServer> game;
  std::unique_ptr<devserver::HttpServer> http;
  std::thread thread;
  int port = -1;
};
