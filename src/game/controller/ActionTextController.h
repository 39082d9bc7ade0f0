#pragma once
#include <string>

#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "core/IUpdateable.h"

// Shows a short white info line for every counted flip and airtime report.
class ActionTextController : public IUpdateable {
 public:
  static constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;

  explicit ActionTextController(const RaceServices& services);
  void update(double) override {}
  void dispose();

 private:
  void show(const std::string& text);

  RaceServices _services;
  RaceListeners _listeners;
  std::string _backflipBonus;
  std::string _frontflipBonus;
};
