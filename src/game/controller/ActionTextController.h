#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "core/IUpdateable.h"

// Shows a short white info line for every counted flip and airtime report.
// Each kind keeps its own line: a repeat (the airtime reported again in the
// same flight, a second back flip) refreshes that line instead of stacking
// the same text again and again up the screen.
class ActionTextController : public IUpdateable {
 public:
  static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;

  explicit ActionTextController(const RaceServices& services);
  void update(double) override {}
  void dispose();

 private:
  void show(const std::string& kind, const std::string& text);

  RaceServices _services;
  RaceListeners _listeners;
  std::string _backflipBonus;
  std::string _frontflipBonus;
  std::map<std::string, std::int32_t> _lines;  // the info line of each kind of text
};
