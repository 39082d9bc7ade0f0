#include "ui/popup/ConnectionPopup.h"

#include <nlohmann/json.hpp>

#include "core/localisation/LocaProvider.h"
#include "core/utils/STimer.h"
#include "serverapi/ServerAPI.h"
#include "ui/TextfieldFactory.h"

namespace {
std::string loca(const char* key) {
  LocaProvider* p = LocaProvider::Instance();
  return p ? p->getLocaWithArgs(key) : std::string(key);
}
}  // namespace

ConnectionPopup::ConnectionPopup(std::function<void()> onRetry)
    : KPopup(loca("popup.connection.title"), 0, 0, false), _onRetry(std::move(onRetry)) {
  auto text = TextfieldFactory::getNormalTexfield(popupWidth() - 26, popupHeight() * 0.5);
  text->setText(loca("popup.connection.description"));
  addElement(text, "center", "center");
  _timer = std::make_unique<STimer>(PING_INTERVAL_MS, [this](const std::any&) { ping(); });
  _timer->start();
}

ConnectionPopup::~ConnectionPopup() { *_alive = false; }

void ConnectionPopup::ping() {
  _timer->stop();
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  std::weak_ptr<bool> alive = _alive;
  api->ping(
      [this, alive](const nlohmann::json&) {
        if (alive.expired()) return;
        retryOnce();
        KPopup::close();
      },
      [this, alive](const nlohmann::json&) {
        if (alive.expired() || !_timer) return;
        _timer->start();
      },
      true);
}

void ConnectionPopup::retryOnce() {
  std::function<void()> retry = std::move(_onRetry);
  _onRetry = nullptr;
  if (retry) retry();
}

void ConnectionPopup::close(std::any data) {
  retryOnce();
  KPopup::close(std::move(data));
}

void ConnectionPopup::dispose() {
  *_alive = false;
  if (_timer) _timer->dispose();
  KPopup::dispose();
}
