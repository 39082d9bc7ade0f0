#pragma once
#include <string>

namespace platform::services {

struct LocalNotification {
  std::string code;
  std::string title;
  std::string body;
  std::string actionLabel;
  double fireTimeMs = 0;  // device wall clock, ms since the epoch
  int badgeNumber = 0;
  std::string iconKind;
  bool vibrate = false;
};

// The device's local-notification service.
class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  virtual bool isSupported() const = 0;
  virtual void setBadgeNumber(int n) = 0;
  virtual void cancelAll(const std::string& code) = 0;
  virtual void schedule(const LocalNotification& notification) = 0;
};

}  // namespace platform::services
