#pragma once
#include <memory>

#include "platform/display/Sprite.h"

class ApplicationStateMachine;

// The display root of the game: made once the display is ready; creates the
// application state machine, which runs the whole start-up from here on.
class MainRoot : public platform::Sprite {
 public:
  MainRoot();
  ~MainRoot() override;
  // Creates the machine (its first state is entered at once).
  void start();
  // Shuts the machine down (its current state is left) and releases it.
  void stop();
  ApplicationStateMachine* applicationStateMachine() const { return _machine.get(); }
  // Full-screen modes of phones; the desktop has none.
  static void SetAndroidImmersive() {}

 private:
  std::unique_ptr<ApplicationStateMachine> _machine;
};
