#pragma once
#include <deque>
#include <memory>

#include "firebase/FCMMessage.h"
#include "firebase/IFirebaseImpl.h"
#include "platform/services/PushMessagingService.h"

// Push messaging, analytics and crash reports through the device's push
// service. Messages wait in a queue until the main menu or the track editor
// takes one; only a checked "boost" message is shown.
class FirebaseAndroidImpl : public IFirebaseImpl {
 public:
  explicit FirebaseAndroidImpl(std::shared_ptr<platform::services::PushMessagingService> service);

  void onSuspend() override {}
  void onResume() override;
  void init(std::function<void()> initDone, const std::vector<std::string>* startupArgs) override;
  void logCrash(const std::string& msg) override;
  void logShopOpened() override;
  void logTutorialFinished(const std::string& id) override;
  void showNextMessage() override;
  std::optional<std::string> token() const override;

  // The availability check's result (0 = success).
  void onCheckFirebaseMessagingResult(int result);
  std::size_t pendingMessages() const { return _pendingMessages.size(); }
  bool analyticsAvailable() const { return _analyticsAvailable; }
  bool fcmAvailable() const { return _fcmAvailable; }
  // Shows one checked boost message; the game's assembly fills it (the popup queue).
  static inline std::function<void(const FCMMessage&)> showBoost;

 protected:
  virtual void initFCM();
  void startFCM();
  void onTokenRefresh();
  void onMessage(const platform::services::PushPayload& payload);
  void queue(const platform::services::PushPayload& payload);
  virtual bool isAndroid() const;

  std::shared_ptr<platform::services::PushMessagingService> _service;
  bool _available = false, _fcmPossible = false, _fcmAvailable = false, _analyticsAvailable = false;
  std::deque<FCMMessage> _pendingMessages;
};
