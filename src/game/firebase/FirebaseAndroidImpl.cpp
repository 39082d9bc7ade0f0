/*
 * Starts the push, analytics and crash services and holds incoming messages in a queue until they
 * are shown. init must come first: it starts the core, queues a message from the launch arguments
 * and passes an availability code to onCheckFirebaseMessagingResult, where code 0 turns on
 * messaging and analytics. Later messages join the same queue and are announced by a global event;
 * showNextMessage takes them out one at a time. Separate flags guard crash reports, the token and
 * analytics events.
 */
#include "firebase/FirebaseAndroidImpl.h"

#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "firebase/FirebaseContext.h"

FirebaseAndroidImpl::FirebaseAndroidImpl(std::shared_ptr<platform::services::PushMessagingService> service)
    : _service(std::move(service)) {}

bool FirebaseAndroidImpl::isAndroid() const { return DeviceType::isAndroid(); }

void FirebaseAndroidImpl::init(std::function<void()> initDone, const std::vector<std::string>* startupArgs) {
  _available = _service && _service->startCore();
  // Cleared before the launch arguments are read, so that the message that opened the app stays in
  // the queue.
  _pendingMessages.clear();
  if (_service && startupArgs) {
    if (auto payload = _service->payloadFromLaunchArguments(*startupArgs)) queue(*payload);
  }
  if (_service && isAndroid()) {
    // The callback holds a plain this pointer, so the object must still exist when the answer
    // arrives.
    _service->checkAvailability([this](int code) { onCheckFirebaseMessagingResult(code); });
  } else {
    // Other platforms need no check and count as available. Without a service this path still sets
    // _fcmPossible, but messaging and analytics stay off.
    onCheckFirebaseMessagingResult(0);
  }
  // The start-up never waits for the availability check.
  if (initDone) initDone();
}

void FirebaseAndroidImpl::onCheckFirebaseMessagingResult(int result) {
  switch (result) {
    case 0:
      Logger::Log("push messaging: SUCCESS");
      _fcmPossible = true;
      initFCM();
      if (_service) _service->startAnalytics();
      _analyticsAvailable = _service != nullptr;
      break;
    case 1:
      Logger::Log("push messaging: SERVICE_MISSING");
      break;
    case 2:
      Logger::Log("push messaging: SERVICE_VERSION_UPDATE_REQUIRED");
      break;
    case 3:
      Logger::Log("push messaging: SERVICE_DISABLED");
      break;
    case 9:
      Logger::Log("push messaging: SERVICE_INVALID");
      break;
    case 18:
      Logger::Log("push messaging: SERVICE_UPDATING");
      break;
    default:
      break;
  }
}

void FirebaseAndroidImpl::initFCM() { startFCM(); }

void FirebaseAndroidImpl::startFCM() {
  // A repeated start returns here, so the callbacks are not handed to the service a second time.
  if (!_service || _fcmAvailable) return;
  // The token itself is never logged.
  _service->startMessaging([this] { onTokenRefresh(); },
                           [this](const platform::services::PushPayload& payload) { onMessage(payload); });
  _fcmAvailable = true;
}

void FirebaseAndroidImpl::onTokenRefresh() {
  GlobalEventDispatcher::Instance().dispatchEventWith(FirebaseContext::UPDATE);
}

void FirebaseAndroidImpl::onMessage(const platform::services::PushPayload& payload) {
  queue(payload);
  GlobalEventDispatcher::Instance().dispatchEventWith(FirebaseContext::MESSAGE);
}

void FirebaseAndroidImpl::queue(const platform::services::PushPayload& payload) {
  // Each value is parsed as its own message and the keys are ignored. One bad value does not stop
  // the rest: of three values with one plain word among them, two are queued.
  for (const auto& [key, text] : payload) {
    auto message = FCMMessage::fromText(text);
    if (!message) {
      Logger::LogWarning("push message skipped: not a JSON object");
      continue;
    }
    _pendingMessages.push_back(std::move(*message));
  }
}

void FirebaseAndroidImpl::showNextMessage() {
  if (_pendingMessages.empty()) return;
  FCMMessage message = std::move(_pendingMessages.front());
  _pendingMessages.pop_front();
  // A message without a type also differs from "boost" and is dropped. Each call uses up one
  // message, even if nothing is shown.
  if (message.type() != std::optional<std::string>("boost")) return;  // taken and dropped
  if (showBoost) showBoost(message);
}

std::optional<std::string> FirebaseAndroidImpl::token() const {
  if (!_fcmAvailable || !_service) return std::nullopt;
  return _service->token();
}

void FirebaseAndroidImpl::onResume() {
  // The flag becomes true only when a service exists, which is why the pointer is not checked
  // again here or in the two log methods below.
  if (_analyticsAvailable) _service->logEvent("app_open", {});
}

void FirebaseAndroidImpl::logShopOpened() {
  if (_analyticsAvailable) _service->logEvent("select_content", {{"item_id", "shop"}});
}

void FirebaseAndroidImpl::logTutorialFinished(const std::string& id) {
  if (_analyticsAvailable) _service->logEvent("tutorial_complete", {{"item_id", id}});
}

void FirebaseAndroidImpl::logCrash(const std::string& msg) {
  // Depends on the core start alone, so crashes are reported even when messaging is unavailable.
  if (_available) _service->reportCrash(msg);
}
