#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

// The game's analytics hook: forwards activation and deactivation to the
// push-messaging context and turns what screens report into analytics events.
class TrackingContext {
 public:
  static void init(std::function<void()> initDone);
  static TrackingContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~TrackingContext();

  void trackShopOpened();
  void trackTutorial(const std::string& tutorialStepId);

 private:
  TrackingContext();
  platform::ListenerId _activate = 0, _deactivate = 0;
  static inline std::unique_ptr<TrackingContext> _instance;
};
