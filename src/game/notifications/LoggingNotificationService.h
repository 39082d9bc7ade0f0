#pragma once
#include <string>
#include <vector>

#include "platform/services/LocalNotificationService.h"

// The development client's reminders: nothing is shown, every reminder
// planned or cancelled is written to the log (delays in seconds from now).
class LoggingNotificationService : public platform::services::LocalNotificationService {
 public:
  bool isSupported() const override { return true; }
  void setBadgeNumber(int n) override;
  void cancelAll(const std::string& code) override;
  void schedule(const platform::services::LocalNotification& notification) override;
  // What is pending now (a cancel of the code drops its reminders).
  const std::vector<platform::services::LocalNotification>& pending() const { return _pending; }

 private:
  std::vector<platform::services::LocalNotification> _pending;
};
