#pragma once
#include "platform/events/EventDispatcher.h"

// The process-wide dispatcher, apart from the bus, on which every scrolling
// list announces the start and the end of a drag (no data).
class UIEventDispatcher : public platform::EventDispatcher {
 public:
  static constexpr const char* LIST_MOVEMENT_START = "list_mov_start";
  static constexpr const char* LIST_MOVEMENT_STOP = "list_mov_Stop";
  static UIEventDispatcher& Instance();

 private:
  UIEventDispatcher() = default;
};
