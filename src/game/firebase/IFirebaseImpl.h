#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One implementation of push messaging, analytics and crash reports.
class IFirebaseImpl {
 public:
  virtual ~IFirebaseImpl() = default;
  virtual void onSuspend() = 0;
  virtual void onResume() = 0;
  virtual void init(std::function<void()> initDone, const std::vector<std::string>* startupArgs) = 0;
  virtual void logCrash(const std::string& msg) = 0;
  virtual void logShopOpened() = 0;
  virtual void logTutorialFinished(const std::string& id) = 0;
  virtual void showNextMessage() = 0;
  virtual std::optional<std::string> token() const = 0;  // never written to a log
};
