#pragma once
#include <any>
#include <string>

#include "core/statemachine/State.h"

// What every state of the game flow shares: its name in the log and the
// helpers that point the HUD's back button at a switch request.
class GameStateBase : public State {
 public:
  explicit GameStateBase(const char* name) : _name(name) {}
  const char* name() const { return _name; }
  void enter(const std::any& data) override;

 protected:
  // Sets the back button to request the event (with data) when pressed.
  static void backButtonTo(const std::string& event, std::any data = {});
  static void request(const std::string& event, std::any data = {});
  static void raise(const std::string& busEvent);

 private:
  const char* _name;
};
