#pragma once
#include "platform/events/EventDispatcher.h"

// The application's activate and deactivate events ("activate",
// "deactivate"), for the contexts that follow them (sound, tracking, local
// reminders, ads). The frame loop's owner forwards the stage's events here.
class ApplicationEvents : public platform::EventDispatcher {
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static ApplicationEvents& Instance() {
    static ApplicationEvents* events = new ApplicationEvents();
    return *events;
  }

 private:
  ApplicationEvents() = default;
};
