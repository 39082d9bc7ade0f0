/*
 * Chooses the push, analytics and crash implementation for the device, starts it and publishes it
 * as the one shared context. init only makes the choice; initWith builds, starts and installs
 * whatever it is given. Launch arguments reach the implementation only if setStartupArgs ran
 * before.
 */
#include "firebase/FirebaseContext.h"

#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"
#include "firebase/FirebaseAndroidImpl.h"
#include "firebase/FirebaseIOSImpl.h"
#include "firebase/FirebaseMockImpl.h"
#include "platform/services/Services.h"

void FirebaseContext::setStartupArgs(std::vector<std::string> args) { _startupArgs = std::move(args); }

void FirebaseContext::init(std::function<void()> initDone) {
  // The phones use the push service their build installs; everything else the mock.
  auto push = platform::services::installed().push;
  if (push && DeviceType::isIPhone()) {
    initWith(std::make_unique<FirebaseIOSImpl>(push), std::move(initDone));
  } else if (push && DeviceType::isAndroid()) {
    initWith(std::make_unique<FirebaseAndroidImpl>(push), std::move(initDone));
  } else {
    initWith(std::make_unique<FirebaseMockImpl>(), std::move(initDone));
  }
}

void FirebaseContext::initWith(std::unique_ptr<IFirebaseImpl> impl, std::function<void()> initDone) {
  std::unique_ptr<FirebaseContext> context(new FirebaseContext(std::move(impl)));
  FirebaseContext* raw = context.get();
  // Instance stays none until init has returned.
  raw->_impl->init(std::move(initDone), _startupArgs ? &*_startupArgs : nullptr);
  _instance = std::move(context);
  // Looks the context up on each report instead of capturing it, so the reporter holds no pointer
  // that a replaced or destroyed context would leave dangling.
  Logger::setCrashReporter([](const std::string& text) {
    if (FirebaseContext* c = Instance()) c->logCrash(text);
  });
}

void FirebaseContext::destroyForTests() {
  Logger::setCrashReporter({});
  _instance.reset();
}
