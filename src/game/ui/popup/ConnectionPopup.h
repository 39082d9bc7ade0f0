#pragma once
#include <functional>
#include <memory>

#include "ui/popup/KPopup.h"

class STimer;

// The notice that the server cannot be reached: pings every 3 s and, once
// the server answers, lets the failed request try again and closes.
class ConnectionPopup : public KPopup {
 public:
  static constexpr int PING_INTERVAL_MS = 3000;

  explicit ConnectionPopup(std::function<void()> onRetry);
  ~ConnectionPopup() override;
  void dispose() override;
  // Closing without an answer (the back key) still lets the request go on,
  // so the request queue never stalls behind a dismissed notice.
  void close(std::any data = {}) override;

 private:
  void ping();
  void retryOnce();
  std::function<void()> _onRetry;
  std::unique_ptr<STimer> _timer;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
