#pragma once
#include <memory>
#include <optional>

#include "platform/display/Sprite.h"
#include "serverapi/ServerError.h"

// The server-error screen of the running game; its OK button goes back to
// the log-in.
class ServerErrorUI : public platform::Sprite {
 public:
  static ServerErrorUI* create(const std::optional<ServerError>& error);
  static void close();
  static ServerErrorUI* instance() { return _instance.get(); }
  // What the OK button does (also for tests and the back key).
  static void pressOk();

  explicit ServerErrorUI(const std::optional<ServerError>& error);

 private:
  static inline std::shared_ptr<ServerErrorUI> _instance;
};
