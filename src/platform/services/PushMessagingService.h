#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {

// A push payload: a flat map of text keys to texts; every value is the JSON
// text of one message object. The keys carry no meaning.
using PushPayload = std::map<std::string, std::string>;

// The device's push messaging, analytics and crash reporting service (one
// outside service on the phones). The desktop build has none.
class PushMessagingService {
 public:
  virtual ~PushMessagingService() = default;
  virtual bool startCore() = 0;  // true when the core service started
  // The payload carried by the launch arguments when opened from a notification.
  virtual std::optional<PushPayload> payloadFromLaunchArguments(const std::vector<std::string>& args) = 0;
  // Checks whether push messaging can run; the code (0 = success) arrives later.
  virtual void checkAvailability(std::function<void(int code)> done) = 0;
  virtual void startMessaging(std::function<void()> onTokenRefresh,
                              std::function<void(const PushPayload&)> onMessage) = 0;
  virtual std::optional<std::string> token() const = 0;  // never logged
  virtual void startAnalytics() = 0;
  virtual void logEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
  virtual void reportCrash(const std::string& text) = 0;
};

}  // namespace platform::services
