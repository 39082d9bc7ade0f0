#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

// Plans the reminders of the device's local notifications anew every time
// the application goes to the background (track bank full, car ready,
// day 1 and day 3), and clears them and the badge when the game starts.
class LocalNotificationContext {
 public:
  static constexpr const char* NOTIFICATION_CODE = "NOTIFICATION_CODE_LRACE";
  static constexpr double MIN_TRIGGER_TIME = 600;  // s
  static constexpr double ONE_DAY = 86400;         // s
  static constexpr double THREE_DAYS = 259200;     // s

  // What the reminders read of the player, the own track and the cars.
  struct ReminderData {
    int level = 0;
    std::optional<double> trackLastCollectedSec;  // server s; none when the own track is not loaded
    double trackBankFullHours = 0;
    std::vector<double> carMaintenanceUntilSec;  // the own loaded cars, in the player's order
  };
  static inline std::function<ReminderData()> reminderData;

  static void init(std::function<void()> finished);  // first call only
  static LocalNotificationContext* Instance() { return _instance.get(); }
  static void destroyForTests();
  ~LocalNotificationContext();

  void scheduleNotifications();

 private:
  LocalNotificationContext();
  void plan(const std::string& titleKey, const std::string& bodyKey, double delaySec);
  platform::ListenerId _deactivate = 0;
  static inline std::unique_ptr<LocalNotificationContext> _instance;
};
