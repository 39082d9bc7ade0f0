#pragma once

// Connects the server client, the credentials keeper and the models to the
// application core: the own-player reload ("get"), the game-service account
// link, the model events on the global bus and the server-error switch of a
// request that gave up. Installed once at start-up, after the contexts are made.
class ClientHooks {
 public:
  static void install();
  static void uninstall();  // tests
};
