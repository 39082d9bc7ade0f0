#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "ui/BlockerView.h"

class ServerAPI;

// The input blocker while the game server works: it follows the server
// client's loading events, shows a blocker with a spinner on the particle
// layer and switches the UI, overlay and popup layers' touches off while
// it shows. One instance for the life of the process; muting only stops
// its listening.
class LoadingBlockerUI {
 public:
  // Makes the instance (listening) when there is none; else nothing.
  static void create();
  // Hides a shown blocker; the instance keeps listening.
  static void destroy();
  // Stops listening and hides the blocker.
  static void mute();
  // Listens again (never twice); a shown blocker goes away.
  static void unmute();

  static LoadingBlockerUI* instance() { return _instance.get(); }
  static void destroyForTests();

  bool isListening() const { return _listening; }
  const std::shared_ptr<BlockerView>& blocker() const { return _blocker; }
  ~LoadingBlockerUI();

 private:
  void listen();
  void stopListening();
  void showBlocker();
  void hideBlocker();

  static inline std::unique_ptr<LoadingBlockerUI> _instance;
  std::shared_ptr<BlockerView> _blocker;
  bool _wasInteractable = true;  // the UI layer's touches before the blocker showed
  bool _listening = false;
  ServerAPI* _source = nullptr;  // the client listened to
  platform::ListenerId _loadingListener = 0;
  platform::ListenerId _finishedListener = 0;
};
