#pragma once
#include "notifications/LocalNotificationContext.h"

// The reminders' data from the own player, the own track, the game rules and
// the loaded cars (LocalNotificationContext::reminderData).
class ReminderDataSource {
 public:
  ReminderDataSource() = delete;
  static LocalNotificationContext::ReminderData read();
};
