/*
 * Passes app activation and deactivation, opened shops and tutorial steps on to the push and
 * analytics context. The constructor registers both listeners and the destructor removes them, so
 * forwarding lasts as long as the single instance. Each call looks FirebaseContext up anew and
 * forwards nothing without one, so either context can be created first.
 */
#include "firebase/TrackingContext.h"

#include "core/logging/Logger.h"
#include "core/platform/ApplicationEvents.h"
#include "firebase/FirebaseContext.h"

void TrackingContext::init(std::function<void()> initDone) {
  std::unique_ptr<TrackingContext> context(new TrackingContext());
  if (initDone) initDone();  // called before Instance is set
  _instance = std::move(context);
}

void TrackingContext::destroyForTests() { _instance.reset(); }

TrackingContext::TrackingContext() {
  auto& events = ApplicationEvents::Instance();
  _activate = events.addEventListener(ApplicationEvents::ACTIVATE, [](platform::Event&) {
    if (FirebaseContext* f = FirebaseContext::Instance()) f->onResume();
  });
  _deactivate = events.addEventListener(ApplicationEvents::DEACTIVATE, [](platform::Event&) {
    if (FirebaseContext* f = FirebaseContext::Instance()) f->onSuspend();
  });
}

TrackingContext::~TrackingContext() {
  ApplicationEvents::Instance().removeEventListener(_activate);
  ApplicationEvents::Instance().removeEventListener(_deactivate);
}

void TrackingContext::trackShopOpened() {
  Logger::Log("tracking - trackShopOpened:");
  if (FirebaseContext* f = FirebaseContext::Instance()) f->logShopOpened();
}

void TrackingContext::trackTutorial(const std::string& tutorialStepId) {
  Logger::Log("tracking - trackTutorial:", tutorialStepId);
  // Every step is logged, but "buytrackpart" alone is reported as a finished tutorial.
  if (tutorialStepId == "buytrackpart") {
    if (FirebaseContext* f = FirebaseContext::Instance()) f->logTutorialFinished("buytrackpart");
  }
}
