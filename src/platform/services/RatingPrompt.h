/*
 * An abstract interface for a rating prompt: configure takes one RatingPromptSettings by reference
 * and significantEvent takes nothing. Neither returns a result, so a caller gets no sign of
 * whether a prompt was shown.
 */
#pragma once
#include <string>

namespace platform::services {

struct RatingPromptSettings {
  std::string applicationId;
  bool debugMode = false;
  int daysUntilPrompt = 0;
  int launchesUntilPrompt = 0;
  int remindPeriod = 0;
  bool promptWhenDue = true;
  std::string title, message, remindButton, cancelButton, rateButton, updateMessage;
  bool askAgainForNewVersion = true;
  bool onlyLatestVersion = false;
  int appStoreId = 0;
  int genreId = 0;
  std::string ratingUrl;
  int storeType = 1;
};

// The device's app-rating prompt, which counts days and launches itself.
class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  virtual void configure(const RatingPromptSettings& settings) = 0;
  virtual void significantEvent() = 0;
};

}  // namespace platform::services
