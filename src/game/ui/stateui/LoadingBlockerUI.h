#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"

// Blocks input while a request that is not silent runs on the server client.
class LoadingBlockerUI {
 public:
  static void create();
  static void destroy();  // hides a shown blocker; keeps listening
  static void mute();     // stops listening and hides the blocker
  static void unmute();
  static bool showing();
  static bool listening();

 private:
  void listen();
  void unlisten();
  void showBlocker();
  void hideBlocker();

  static inline std::unique_ptr<LoadingBlockerUI> _instance;
  platform::ListenerId _loading = 0, _finished = 0;
  platform::DisplayObjectPtr _blocker;
  bool _wasInteractable = true;
};
