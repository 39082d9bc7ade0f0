#pragma once
#include "firebase/IFirebaseImpl.h"

// Push messaging on the development client: starts at once and does nothing.
class FirebaseMockImpl : public IFirebaseImpl {
 public:
  void onSuspend() override {}
  void onResume() override {}
  void init(std::function<void()> initDone, const std::vector<std::string>*) override {
    if (initDone) initDone();
  }
  void logCrash(const std::string&) override {}
  void logShopOpened() override {}
  void logTutorialFinished(const std::string&) override {}
  void showNextMessage() override {}
  std::optional<std::string> token() const override { return std::nullopt; }
};
