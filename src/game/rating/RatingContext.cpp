/*
 * Passes the installed rating prompt its settings once and later reports significant events to it.
 * The instance is created before the prompt is looked up, so it exists on a platform without one
 * too, and promote then does nothing.
 */
#include "rating/RatingContext.h"

#include "context/ApplicationContext.h"
#include "core/localisation/LocaProvider.h"
#include "model/GameRules.h"
#include "platform/services/Services.h"

namespace {
std::string text(const char* key) {
  LocaProvider* loca = LocaProvider::Instance();
  // Without a localisation provider the key itself is the text.
  return loca ? loca->getLocaWithArgs(key) : key;
}
}  // namespace

void RatingContext::init(const GameRules* rules) {
  if (_instance) return;
  _instance.reset(new RatingContext());
  auto prompt = platform::services::installed().rating;
  if (!prompt) return;
  platform::services::RatingPromptSettings s;
  s.debugMode = !ApplicationContext::RELEASE;
  // Without rules these settings keep the defaults of RatingPromptSettings.
  if (rules) {
    s.daysUntilPrompt = rules->ratingdaystillpromt();
    s.launchesUntilPrompt = rules->ratinglaunchestillpromt();
    s.remindPeriod = rules->ratingremindperiod();
    s.appStoreId = rules->ratingappstoreid();
    s.genreId = rules->ratinggenreid();
    s.ratingUrl = rules->ratingurl().value_or("");
  }
  // The texts are read once here, so a later change of language does not reach the prompt through
  // this class.
  s.title = text("rating.title");
  s.message = text("rating.message");
  s.remindButton = text("rating.button.later");
  s.cancelButton = text("rating.button.stopasking");
  s.rateButton = text("rating.button.rate");
  s.updateMessage = text("rating.message.update");
  prompt->configure(s);
}

void RatingContext::destroyForTests() { _instance.reset(); }

void RatingContext::promote() {
  if (auto prompt = platform::services::installed().rating) prompt->significantEvent();
}
