#pragma once
#include <functional>
#include <memory>

#include "core/utils/STimer.h"
#include "ui/popup/MechanicPopup.h"

// The notice that the game server cannot be reached. It pings the server
// every few seconds (the ping skips the request queue) and, once the server
// answers, lets the failed request try again and closes. It has no buttons;
// the back key closes it like any popup, and then the request is given up
// through onGiveUp, so the request queue never waits on it for good.
class ConnectionPopup : public MechanicPopup {
 public:
  static constexpr int PING_INTERVAL_MS = 3000;

  explicit ConnectionPopup(std::function<void()> onRetry, std::function<void()> onGiveUp = {});
  ~ConnectionPopup() override;

  void close(std::any data = {}) override;
  void dispose() override;

  bool isWaiting() const { return _timer && _timer->running(); }
  bool isPinging() const { return _pinging; }
  bool hasAnswer() const { return _answered; }

 private:
  void onTick();
  void onAnswer();
  void onNoAnswer();

  std::function<void()> _onRetry;
  std::function<void()> _onGiveUp;
  std::unique_ptr<STimer> _timer;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // a ping outliving the popup checks it
  platform::ListenerId _stageListener = 0;
  bool _pinging = false;
  bool _answered = false;
  bool _closed = false;
};
