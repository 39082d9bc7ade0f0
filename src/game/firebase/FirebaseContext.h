#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "firebase/IFirebaseImpl.h"

// Push messaging, analytics and crash reports behind one context. init picks
// the implementation by platform (the mock on the development client and
// wherever no device implementation is built in) and starts it with the
// launch arguments kept by setStartupArgs. From then on LogCrash of Logger
// hands its text to logCrash.
class FirebaseContext {
 public:
  static constexpr const char* UPDATE = "fcm_update";
  static constexpr const char* MESSAGE = "fcm_message";

  static void setStartupArgs(std::vector<std::string> args);
  static void init(std::function<void()> initDone);
  static FirebaseContext* Instance() { return _instance.get(); }
  // Uses this implementation instead of the platform's choice (tests, device builds).
  static void initWith(std::unique_ptr<IFirebaseImpl> impl, std::function<void()> initDone);
  static void destroyForTests();

  void logCrash(const std::string& msg) { _impl->logCrash(msg); }
  void logTutorialFinished(const std::string& id) { _impl->logTutorialFinished(id); }
  void logShopOpened() { _impl->logShopOpened(); }
  void showNextMessage() { _impl->showNextMessage(); }
  void onSuspend() { _impl->onSuspend(); }
  void onResume() { _impl->onResume(); }
  std::optional<std::string> token() const { return _impl->token(); }
  IFirebaseImpl& impl() { return *_impl; }

 private:
  explicit FirebaseContext(std::unique_ptr<IFirebaseImpl> impl) : _impl(std::move(impl)) {}
  std::unique_ptr<IFirebaseImpl> _impl;
  static inline std::unique_ptr<FirebaseContext> _instance;
  static inline std::optional<std::vector<std::string>> _startupArgs;
};
