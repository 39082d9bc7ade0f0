/*
 * Replaces the device's planned reminders each time the application is deactivated. init creates
 * the single instance, whose constructor clears the badge and old reminders and starts listening
 * for deactivation. scheduleNotifications then reads the player's state through reminderData,
 * works out delays in seconds, and passes each to plan, which turns it into a notification.
 */
#include "notifications/LocalNotificationContext.h"

#include <algorithm>

#include "core/localisation/LocaProvider.h"
#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "helper/Helper.h"
#include "platform/services/Services.h"
#include "platform/time/Clock.h"

namespace {
// Folds "none installed" and "not supported" into null, so callers need one check.
std::shared_ptr<platform::services::LocalNotificationService> service() {
  auto s = platform::services::installed().localNotifications;
  return s && s->isSupported() ? s : nullptr;
}
std::string text(const std::string& key) {
  LocaProvider* loca = LocaProvider::Instance();
  return loca ? loca->getLocaWithArgs(key) : key;
}
}  // namespace

// On a repeated call finished is not invoked.
void LocalNotificationContext::init(std::function<void()> finished) {
  if (_instance) return;
  _instance.reset(new LocalNotificationContext());
  if (finished) finished();
}

void LocalNotificationContext::destroyForTests() { _instance.reset(); }

LocalNotificationContext::LocalNotificationContext() {
  if (auto s = service()) {
    s->setBadgeNumber(0);
    s->cancelAll(NOTIFICATION_CODE);
  }
  _deactivate = ApplicationEvents::Instance().addEventListener(ApplicationEvents::DEACTIVATE,
                                                               [this](platform::Event&) { scheduleNotifications(); });
}

LocalNotificationContext::~LocalNotificationContext() {
  // The listener captures this, so it must not outlive the instance.
  ApplicationEvents::Instance().removeEventListener(_deactivate);
}

void LocalNotificationContext::scheduleNotifications() {
  auto s = service();
  if (!s) return;
  // Cancelling first keeps repeated deactivations from piling up duplicates.
  s->cancelAll(NOTIFICATION_CODE);
  // Without a reminderData callback the level is 0, which leaves only the two retention reminders.
  const ReminderData data = reminderData ? reminderData() : ReminderData{};
  const double now = Helper::getTimeInSeconds();
  if (data.level > 2) {
    if (data.trackLastCollectedSec) {
      plan("notification.collecttrack.title", "notification.collecttrack.body",
           data.trackBankFullHours * 3600 - (now - *data.trackLastCollectedSec));
    }
    std::optional<double> shortest;
    for (double until : data.carMaintenanceUntilSec) {
      const double remaining = until - now;
      // Cars that are ready, or will be within a second, are ignored. The rest share one reminder,
      // for the earliest.
      if (remaining <= 1) continue;
      if (!shortest || remaining < *shortest) shortest = remaining;
    }
    if (shortest) plan("notification.carready.title", "notification.carready.body", *shortest);
  }
  plan("notification.retentiond1.title", "notification.retentiond1.body", ONE_DAY);
  plan("notification.retentiond3.title", "notification.retentiond3.body", THREE_DAYS);
}

void LocalNotificationContext::plan(const std::string& titleKey, const std::string& bodyKey, double delaySec) {
  auto s = service();
  if (!s) return;
  // No reminder fires sooner than 600 s: a car ready in 300 s is announced after 600.
  delaySec = std::max(delaySec, MIN_TRIGGER_TIME);
  platform::services::LocalNotification n;
  n.code = NOTIFICATION_CODE;
  n.title = text(titleKey);
  n.body = text(bodyKey);
  n.actionLabel = "OK";
  n.fireTimeMs = platform::Clock::nowMs() + delaySec * 1000;
  n.badgeNumber = 1;
  n.iconKind = "message";
  n.vibrate = true;
  s->schedule(n);
  Logger::Log("reminder planned: " + bodyKey + " after " + std::to_string(static_cast<long long>(delaySec)) + " s:",
              n.body);
}
