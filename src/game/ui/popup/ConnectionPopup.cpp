/*
 * Alternates between waiting and pinging until the server answers or the popup closes. onTick
 * stops the timer and sends a ping, and onNoAnswer starts the timer again, so two pings do not
 * overlap. An answer runs _onRetry, and closing without one runs _onGiveUp; _answered and _closed
 * ensure that at most one of the two is called, and once.
 */
#include "ui/popup/ConnectionPopup.h"

#include "core/logging/Logger.h"
#include "platform/display/DisplayEvents.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "ui/UIHooks.h"

ConnectionPopup::ConnectionPopup(std::function<void()> onRetry, std::function<void()> onGiveUp)
    : MechanicPopup(UILoca::text("popup.connection.title"), UILoca::text("popup.connection.description"), false),
      _onRetry(std::move(onRetry)),
      _onGiveUp(std::move(onGiveUp)) {
  _timer = std::make_unique<STimer>(PING_INTERVAL_MS, [this](const std::any&) { onTick(); });
  _timer->start();
  // An answer that came while this popup still waited in the queue closes
  // it as soon as it shows: on the next frame, once the queue hears it.
  _stageListener = addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) {
    if (_answered && !_closed)
      platform::TweenManager::instance().delayedCall(
          0, [this] { close(); }, this);
  });
}

ConnectionPopup::~ConnectionPopup() { *_alive = false; }

void ConnectionPopup::onTick() {
  _timer->stop();
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::Log("ConnectionPopup: no server client to ping");
    // Keeps the rounds going, so a server client that appears later is still pinged.
    _timer->start();
    return;
  }
  _pinging = true;
  // The reply may come after the popup is gone, so the callbacks check this before they touch it:
  // the lock fails once the popup is destroyed, and the value is false once it is disposed.
  std::weak_ptr<bool> alive = _alive;
  api->ping(
      [this, alive](const nlohmann::json&) {
        if (auto a = alive.lock(); a && *a) onAnswer();
      },
      [this, alive](const nlohmann::json&) {
        if (auto a = alive.lock(); a && *a) onNoAnswer();
      },
      true);
}

void ConnectionPopup::onAnswer() {
  _pinging = false;
  if (_answered || _closed) return;
  // Set before _onRetry runs, so a close from inside the retry does not count as giving up.
  _answered = true;
  if (_onRetry) _onRetry();
  // Shown: close now. Still queued: close when it shows.
  if (stage() && !_closed) close();
}

void ConnectionPopup::onNoAnswer() {
  _pinging = false;
  // After a close the timer must stay stopped, or the pinging would start again.
  if (_answered || _closed) return;
  _timer->start();
}

void ConnectionPopup::close(std::any data) {
  if (_closed) return;
  // Set before _onGiveUp, so a close called from inside it returns at once.
  _closed = true;
  _timer->stop();
  if (!_answered) {
    Logger::Log("ConnectionPopup: closed before the server answered, request given up");
    if (_onGiveUp) _onGiveUp();
  }
  KPopup::close(std::move(data));
}

void ConnectionPopup::dispose() {
  if (isDisposed()) return;
  *_alive = false;
  // Makes a later close return early, without touching the timer or calling _onGiveUp.
  _closed = true;
  if (_timer) _timer->dispose();
  // Cancels the delayed close of the stage listener, which would otherwise use this popup after
  // its disposal.
  platform::TweenManager::instance().removeAll(this);
  removeEventListener(_stageListener);
  MechanicPopup::dispose();
}
