#pragma once
// The client as the application wires it against the local development
// server, run inside the test process on a free loopback port.
#include <memory>
#include <string>
#include <thread>

#include "ClientFixture.h"
#include "support/InProcessServer.h"

class DevServerFixture : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    local = std::make_unique<testsupport::InProcessServer>(folder / "server");
    ASSERT_TRUE(local->ok());
    game = local->game.get();
    port = local->port;
    connectClient();
  }
  void TearDown() override {
    ServerAPI::destroyInstance();  // no request left running against the server
    local.reset();
    game = nullptr;
    ClientFixture::TearDown();
  }
  // Points the client's request layer at the server; a test may put something between.
  virtual void connectClient() { connectClientTo(port); }
  static void connectClientTo(int clientPort) {
    ServerAPI::init("http://127.0.0.1:" + std::to_string(clientPort), "", 3, 3, 15000);
  }

  std::unique_ptr<testsupport::InProcessServer> local;
  devserver::GameServer* game = nullptr;
  int port = -1;
};
