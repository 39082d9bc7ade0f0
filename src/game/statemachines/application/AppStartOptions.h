#pragma once
#include <string>

namespace platform {
class EventDispatcher;
class DisplayObjectContainer;
}  // namespace platform

// What the entry hands the start-up states: where the game server lives and
// how a test run ends. Filled by the executable before the machine starts.
struct AppStartOptions {
  std::string serverUrl = "http://127.0.0.1:8030";          // the development server
  platform::EventDispatcher* frameSource = nullptr;         // the stage whose frames drive the update cycle
  platform::DisplayObjectContainer* displayRoot = nullptr;  // where the display layers are made
  int requestDelayMs = 0;        // a wait before each queued request from the start (tests of slow links)
  bool exitWhenRunning = false;  // a test or benchmark run quits once the main menu is reached
  // Device pixels per stage unit of the display root: the scale the atlases
  // load at, so one texture pixel shows as one stage unit.
  float contentScaleFactor = 1;

  static AppStartOptions& current() {
    static AppStartOptions options;
    return options;
  }
};
