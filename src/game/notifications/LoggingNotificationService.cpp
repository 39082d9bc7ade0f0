/*
 * Stands in for device notifications by keeping scheduled reminders in a list and writing each
 * request to the log. schedule appends without checking for duplicates, and cancelAll removes
 * every entry with the given code.
 */
#include "notifications/LoggingNotificationService.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Logger.h"
#include "platform/time/Clock.h"

void LoggingNotificationService::setBadgeNumber(int n) { Logger::Log("reminders: badge", n); }

void LoggingNotificationService::cancelAll(const std::string& code) {
  _pending.erase(std::remove_if(_pending.begin(), _pending.end(),
                                [&](const platform::services::LocalNotification& n) { return n.code == code; }),
                 _pending.end());
  Logger::Log("reminders: cancelled all of", code);
}

void LoggingNotificationService::schedule(const platform::services::LocalNotification& n) {
  _pending.push_back(n);
  // Rounding hides the moment that passes between planning and logging: 599998 ms is shown as 600
  // s, where truncation would give 599.
  const long long inSeconds = std::llround((n.fireTimeMs - platform::Clock::nowMs()) / 1000);
  Logger::Log("reminders: " + n.code + " in " + std::to_string(inSeconds) + " s: \"" + n.title + "\" / \"" + n.body +
              "\" (" + n.actionLabel + ", badge " + std::to_string(n.badgeNumber) + ", " + n.iconKind +
              (n.vibrate ? ", vibrate)" : ")"));
}
